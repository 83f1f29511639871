// WriteBiomHdf5 (biom_hdf5.h): a data set as a BIOM 2.1 file, both matrices
// and the ids, no metadata, in the layout the format's readers expect.

#include <hdf5.h>

#include <ctime>
#include <new>
#include <optional>
#include <string>

#include "core/biom_hdf5.h"
#include "core/dataset_ops.h"
#include "core/hdf5_handle.h"
#include "core/report_file.h"

namespace tavo {
namespace {

// SparseCounts with 32-bit indices and pointers, matching the 32-bit integer types that WriteAxis
// gives the file.
struct Compressed {
  std::vector<double> data;
  std::vector<std::int32_t> indices;
  std::vector<std::int32_t> indptr;
};

// The table compressed along samples (byRow false: sample/matrix) or along
// species (observation/matrix).
Compressed Compress(const DataSet& d, bool bySpecies) {
  // For two samples of three species, 5 0 2 and 0 0 7, compression by sample gives data 5, 2, 7,
  // indices 0, 2, 2 and indptr 0, 2, 3. By species it gives data 5, 2, 7, indices 0, 0, 1 and
  // indptr 0, 1, 1, 3.
  Compressed c;
  const std::int32_t major = bySpecies ? d.SpMax : d.QdMax;
  const std::int32_t minor = bySpecies ? d.QdMax : d.SpMax;
  c.indptr.push_back(0);
  for (std::int32_t i = 0; i < major; ++i) {
    for (std::int32_t j = 0; j < minor; ++j) {
      // Matrix has one row per sample, so the two indices trade places when the major axis is the
      // species.
      const std::int32_t count = bySpecies ? d.Matrix[j][i] : d.Matrix[i][j];
      if (count == 0) continue;
      c.data.push_back(count);
      c.indices.push_back(j);
    }
    // Pushed for every major item, even one with only zeros, which repeats the last pointer. This
    // keeps indptr at major + 1 entries.
    c.indptr.push_back(static_cast<std::int32_t>(c.data.size()));
  }
  return c;
}

// Text of variable length in UTF-8. The type is a copy because HDF5's predefined types cannot be
// changed.
Datatype TextType() {
  Datatype type(H5Tcopy(H5T_C_S1));
  H5Tset_size(type.get(), H5T_VARIABLE);
  H5Tset_cset(type.get(), H5T_CSET_UTF8);
  return type;
}

bool WriteTextAttribute(hid_t at, const char* name, const std::string& value) {
  const Datatype type = TextType();
  const Dataspace scalar(H5Screate(H5S_SCALAR));
  const Attribute a(H5Acreate2(at, name, type.get(), scalar.get(), H5P_DEFAULT, H5P_DEFAULT));
  const char* text = value.c_str();
  // For text of variable length HDF5 expects the address of a char pointer, not the characters,
  // hence &text.
  return a && H5Awrite(a.get(), type.get(), &text) >= 0;
}

bool WriteNumberAttribute(hid_t at, const char* name, const std::vector<std::int64_t>& values) {
  const hsize_t n = values.size();
  // One value becomes a scalar and several become a list: nnz is written as a single number, shape
  // and format-version as lists of two.
  const Dataspace space(n == 1 ? H5Screate(H5S_SCALAR) : H5Screate_simple(1, &n, nullptr));
  const Attribute a(H5Acreate2(at, name, H5T_STD_I64LE, space.get(), H5P_DEFAULT, H5P_DEFAULT));
  return a && H5Awrite(a.get(), H5T_NATIVE_INT64, values.data()) >= 0;
}

template <class T>
bool WriteList(hid_t at, const char* name, hid_t fileType, hid_t memType,
               const std::vector<T>& values) {
  const hsize_t n = values.size();
  const Dataspace space(H5Screate_simple(1, &n, nullptr));
  const Dataset set(
      H5Dcreate2(at, name, fileType, space.get(), H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT));
  // An empty list still gets its dataset, so the name is there for readers, but nothing is
  // written, as data() of an empty vector may be null. HDF5 converts from memType to fileType
  // where they differ.
  return set && (n == 0 ||
                 H5Dwrite(set.get(), memType, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0);
}

bool WriteIds(hid_t at, const std::vector<std::string>& ids) {
  // The pointers lead into the strings of ids, which must stay unchanged until WriteList has
  // returned.
  std::vector<const char*> texts;
  for (const std::string& id : ids) texts.push_back(id.c_str());
  const Datatype type = TextType();
  return WriteList(at, "ids", type.get(), type.get(), texts);
}

// One axis: observation/ or sample/ with its ids, its matrix and the empty
// metadata groups readers look for.
bool WriteAxis(hid_t file, const char* axis, const std::vector<std::string>& ids,
               const Compressed& c) {
  // The axis group has to exist before the three groups inside it can be made.
  const Group group(H5Gcreate2(file, axis, H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT));
  if (!group) return false;
  const Group matrix(H5Gcreate2(group.get(), "matrix", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT));
  const Group metadata(H5Gcreate2(group.get(), "metadata", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT));
  const Group groupMetadata(
      H5Gcreate2(group.get(), "group-metadata", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT));
  return matrix && metadata && groupMetadata && WriteIds(group.get(), ids) &&
         WriteList(matrix.get(), "data", H5T_IEEE_F64LE, H5T_NATIVE_DOUBLE, c.data) &&
         WriteList(matrix.get(), "indices", H5T_STD_I32LE, H5T_NATIVE_INT32, c.indices) &&
         WriteList(matrix.get(), "indptr", H5T_STD_I32LE, H5T_NATIVE_INT32, c.indptr);
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  // The time is in UTC, though the text carries no zone mark. It takes 19 characters, such as
  // 2000-01-31T08:05:09, and fits the buffer.
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text;
}

// The names go through SpeciesName and SampleName by index, so there is exactly one per species or
// sample and the list matches the shape.
std::vector<std::string> Names(const DataSet& d, bool species) {
  std::vector<std::string> names;
  const std::int32_t n = species ? d.SpMax : d.QdMax;
  for (std::int32_t i = 0; i < n; ++i)
    names.push_back(species ? SpeciesName(d, i) : SampleName(d, i));
  return names;
}

bool WriteContents(const DataSet& d, hid_t root) {
  const Compressed bySample = Compress(d, false);
  return WriteTextAttribute(root, "id", d.Title) && WriteTextAttribute(root, "type", "OTU table") &&
         WriteTextAttribute(root, "format-url", "http://biom-format.org") &&
         WriteNumberAttribute(root, "format-version", {2, 1}) &&
         WriteTextAttribute(root, "generated-by", "tavo") &&
         WriteTextAttribute(root, "creation-date", Now()) &&
         WriteNumberAttribute(root, "shape", {d.SpMax, d.QdMax}) &&
         WriteNumberAttribute(root, "nnz", {static_cast<std::int64_t>(bySample.data.size())}) &&
         WriteAxis(root, "observation", Names(d, true), Compress(d, true)) &&
         WriteAxis(root, "sample", Names(d, false), bySample);
}

// The bytes of the whole file, or nothing. The file is made in memory (the
// library's core driver, no backing file), so that the library never holds
// the disk: every write to the disk is then one the caller checks, and the
// library's handle is closed, with success, before any byte is written.
std::optional<std::string> FileImage(const DataSet& d, const std::string& path) {
  const Plist access(H5Pcreate(H5P_FILE_ACCESS));
  constexpr std::size_t kGrowth = 1 << 20;
  if (!access || H5Pset_fapl_core(access.get(), kGrowth, false) < 0) return std::nullopt;
  File5 file(H5Fcreate(path.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, access.get()));
  if (!file || !WriteContents(d, file.get()) || H5Fflush(file.get(), H5F_SCOPE_GLOBAL) < 0)
    return std::nullopt;
  const ssize_t size = H5Fget_file_image(file.get(), nullptr, 0);
  if (size < 0) return std::nullopt;
  std::string image(static_cast<std::size_t>(size), '\0');
  if (H5Fget_file_image(file.get(), image.data(), image.size()) != size) return std::nullopt;
  if (H5Fclose(file.Release()) < 0) return std::nullopt;
  return image;
}

}  // namespace

bool WriteBiomHdf5(const DataSet& data, const std::string& path, MessageLog& log) {
  SilenceHdf5Errors();
  std::optional<std::string> image;
  try {
    image = FileImage(data, "tavo in-memory image of " + path);
  } catch (const std::bad_alloc&) {
  }
  if (!image) {
    LogPrintf(log, "Error opening file '%s' for writing.\n", path.c_str());
    log.NoteUnwrittenFile(path);
    return false;
  }
  // Written beside path, closed and checked, then renamed over it: a failed
  // write leaves any file already at path as it was.
  return ReplaceFileContents(path, *image, log);
}

}  // namespace tavo

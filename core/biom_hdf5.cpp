/*
 * Reads BIOM 2.x tables through the HDF5 C library. Open reads the root attributes and both id
 * lists into the object; after that either ReadTable loads the whole matrix, or PrepareSamples
 * loads the sample pointers and ReadSample fetches one slice per call. ReadTable moves the ids out
 * of the object, so it comes last and serves once. The helpers at the top find a dataset by its
 * path, check its rank and type, and let the library convert the values to the type in memory.
 */
#include "core/biom_hdf5.h"

#include <hdf5.h>

#include <new>

#include "core/hdf5_handle.h"
#include "core/read_guard.h"

namespace tavo {

// A null handler stops the library from printing its own error stack, so failures show only in the
// return values, which the code below turns into log lines.
void SilenceHdf5Errors() { H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr); }

namespace {

// Whether every link on the way to name exists (H5Lexists wants each step).
bool PathExists(hid_t file, const std::string& name) {
  // For sample/matrix/indptr the steps tested are sample, sample/matrix and then the full name;
  // when no slash is left, substr returns the whole name and the loop ends. H5Lexists gives 0 for
  // a missing link and a negative number on an error, and both count as missing.
  for (std::size_t slash = name.find('/');; slash = name.find('/', slash + 1)) {
    const std::string step = name.substr(0, slash);
    if (H5Lexists(file, step.c_str(), H5P_DEFAULT) <= 0) return false;
    if (slash == std::string::npos) return true;
  }
}

// The length of the one-dimensional dataset, or -1 (logged) when it is
// missing or not a list.
std::int64_t ListLength(hid_t file, const std::string& name, Dataset& set, MessageLog& log) {
  if (PathExists(file, name)) set.Reset(H5Dopen2(file, name.c_str(), H5P_DEFAULT));
  if (!set) {
    LogPrintf(log, "Error: the BIOM file has no dataset '%s'.\n", name.c_str());
    return -1;
  }
  const Dataspace space(H5Dget_space(set.get()));
  hsize_t length = 0;
  // The rank is tested first because the next call writes one length per dimension, and there is
  // room for just one. A scalar has rank 0 and is refused as well. The dataset stays open in set
  // for the caller to read from.
  if (!space || H5Sget_simple_extent_ndims(space.get()) != 1 ||
      H5Sget_simple_extent_dims(space.get(), &length, nullptr) != 1) {
    LogPrintf(log, "Error: the dataset '%s' is not a list.\n", name.c_str());
    return -1;
  }
  return static_cast<std::int64_t>(length);
}

void LogUnreadable(const std::string& name, MessageLog& log) {
  LogPrintf(log, "Error: the dataset '%s' cannot be read (a damaged or truncated file?).\n",
            name.c_str());
}

// The library converts no text between ASCII and UTF-8, so the type read
// into takes the file's character set.
bool ReadVariableStrings(hid_t set, hid_t fileType, std::size_t n, std::vector<std::string>& out) {
  const Datatype memType(H5Tcopy(H5T_C_S1));
  H5Tset_size(memType.get(), H5T_VARIABLE);
  H5Tset_cset(memType.get(), H5Tget_cset(fileType));
  std::vector<char*> texts(n, nullptr);
  // The library allocates each text itself and stores only the pointers here. With no ids there is
  // nothing to read, and the call is left out.
  if (n > 0 && H5Dread(set, memType.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, texts.data()) < 0)
    return false;
  // An element that was never written can come back as a null pointer and becomes an empty id.
  for (char* text : texts) out.emplace_back(text ? text : "");
  const Dataspace space(H5Dget_space(set));
  // Gives the library's texts back, which is possible only after they have been copied into out.
  // The dataspace tells it how many pointers to walk.
  if (n > 0) H5Dvlen_reclaim(memType.get(), space.get(), H5P_DEFAULT, texts.data());
  return true;
}

bool ReadFixedStrings(hid_t set, hid_t fileType, std::size_t n, std::vector<std::string>& out) {
  const std::size_t width = H5Tget_size(fileType);
  const Datatype memType(H5Tcopy(H5T_C_S1));
  H5Tset_size(memType.get(), width);
  H5Tset_cset(memType.get(), H5Tget_cset(fileType));
  // The ids arrive as one block of n slots of equal width: with a width of 6, id 2 starts at byte
  // 12. Each is cut at its first zero byte, so the padding is not kept, and the scan stops at the
  // slot's end rather than run into the next id.
  std::vector<char> bytes(n * width);
  if (n > 0 && H5Dread(set, memType.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, bytes.data()) < 0)
    return false;
  for (std::size_t i = 0; i < n; ++i) {
    const char* start = bytes.data() + i * width;
    std::size_t length = 0;
    while (length < width && start[length] != '\0') ++length;
    out.emplace_back(start, length);
  }
  return true;
}

bool ReadIds(hid_t file, const std::string& name, std::vector<std::string>& ids, MessageLog& log) {
  Dataset set;
  const std::int64_t n = ListLength(file, name, set, log);
  if (n < 0) return false;
  const Datatype type(H5Dget_type(set.get()));
  if (H5Tget_class(type.get()) != H5T_STRING) {
    LogPrintf(log, "Error: the dataset '%s' does not hold text ids.\n", name.c_str());
    return false;
  }
  ids.reserve(static_cast<std::size_t>(n));
  // Files store ids either as variable-length or as fixed-width text, and the two need different
  // buffers. Both readers append, so ids must come in empty.
  const bool read =
      H5Tis_variable_str(type.get()) > 0
          ? ReadVariableStrings(set.get(), type.get(), static_cast<std::size_t>(n), ids)
          : ReadFixedStrings(set.get(), type.get(), static_cast<std::size_t>(n), ids);
  if (!read) LogUnreadable(name, log);
  return read;
}

// count values of the list `name` from `start`, converted to T by the
// library; the whole list when count is -1.
template <class T>
bool ReadNumbers(hid_t file, const std::string& name, hid_t memType, std::vector<T>& out,
                 MessageLog& log, hsize_t start = 0, std::int64_t count = -1) {
  Dataset set;
  const std::int64_t n = ListLength(file, name, set, log);
  if (n < 0) return false;
  const Datatype type(H5Dget_type(set.get()));
  const H5T_class_t kind = H5Tget_class(type.get());
  // Integers and floats are both accepted because the library converts between them, so counts
  // stored as integers can be read as doubles. memType must describe T exactly, since H5Dread
  // writes into the vector by that type.
  if (kind != H5T_INTEGER && kind != H5T_FLOAT) {
    LogPrintf(log, "Error: the dataset '%s' does not hold numbers.\n", name.c_str());
    return false;
  }
  if (count < 0) count = n;
  // The slice must end within the list: with 10 values, a start of 8 and a count of 3 reach 11 and
  // are refused, while a count of 2 passes.
  if (static_cast<std::int64_t>(start) + count > n) {
    LogPrintf(log, "Error: the dataset '%s' is shorter (%lld) than its index says.\n", name.c_str(),
              static_cast<long long>(n));
    return false;
  }
  out.resize(static_cast<std::size_t>(count));
  // An empty slice, such as a sample without observations, succeeds with out already emptied by
  // the resize.
  if (count == 0) return true;
  const Dataspace fileSpace(H5Dget_space(set.get()));
  const hsize_t length = static_cast<hsize_t>(count);
  // The memory space is as long as the slice, not the list, so the value at start in the file
  // lands at index 0 of out.
  const Dataspace memSpace(H5Screate_simple(1, &length, nullptr));
  if (H5Sselect_hyperslab(fileSpace.get(), H5S_SELECT_SET, &start, nullptr, &length, nullptr) < 0 ||
      H5Dread(set.get(), memType, memSpace.get(), fileSpace.get(), H5P_DEFAULT, out.data()) < 0) {
    LogUnreadable(name, log);
    return false;
  }
  return true;
}

// A root attribute of `size` whole numbers.
bool ReadRootNumbers(hid_t file, const char* name, std::size_t size,
                     std::vector<std::int64_t>& values, MessageLog& log) {
  if (H5Aexists(file, name) <= 0) {
    LogPrintf(log, "Error: the BIOM file has no root attribute '%s'.\n", name);
    return false;
  }
  const Attribute attribute(H5Aopen(file, name, H5P_DEFAULT));
  const Dataspace space(H5Aget_space(attribute.get()));
  const hssize_t points = H5Sget_simple_extent_npoints(space.get());
  values.assign(size, 0);
  // The number of points is compared before reading, because H5Aread writes the whole attribute
  // whatever the size of the vector. A scalar counts as one point, so nnz may be stored as a
  // scalar or as a list of one.
  if (points != static_cast<hssize_t>(size) ||
      H5Aread(attribute.get(), H5T_NATIVE_INT64, values.data()) < 0) {
    LogPrintf(log, "Error: the root attribute '%s' is not %zu whole number%s.\n", name, size,
              size == 1 ? "" : "s");
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<BiomHdf5File> BiomHdf5File::Open(const std::string& path, MessageLog& log) {
  SilenceHdf5Errors();
  const hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  if (file < 0) {
    LogPrintf(log, "Error: '%s' is not a readable HDF5 file (damaged or truncated?).\n",
              path.c_str());
    return nullptr;
  }
  // From here the object owns the handle, so every later return of null also closes the file.
  std::unique_ptr<BiomHdf5File> reader(new BiomHdf5File(file));
  const auto noMemory = [&] {
    LogPrintf(log, "Error: not enough memory for the ids of '%s'.\n", path.c_str());
  };
  if (!ReadWithinEdge([&] { return reader->ReadHeader(log); }, noMemory, log)) return nullptr;
  return reader;
}

// Open builds an object only after H5Fopen has succeeded, so file_ is a valid handle here.
BiomHdf5File::~BiomHdf5File() { H5Fclose(file_); }

bool BiomHdf5File::ReadHeader(MessageLog& log) {
  std::vector<std::int64_t> version;
  std::vector<std::int64_t> shape;
  std::vector<std::int64_t> nnz;
  if (!ReadRootNumbers(file_, "format-version", 2, version, log)) return false;
  // Only the major number decides, so 2.0 and 2.1 both pass. It is tested before anything else is
  // read, so that another version is reported as such and not as a missing dataset.
  if (version[0] != 2) {
    LogPrintf(log, "Error: BIOM format version %lld.%lld; tavo reads 2.x (HDF5) and 1.0 (JSON).\n",
              static_cast<long long>(version[0]), static_cast<long long>(version[1]));
    return false;
  }
  if (!ReadRootNumbers(file_, "shape", 2, shape, log) ||
      !ReadRootNumbers(file_, "nnz", 1, nnz, log) ||
      !ReadIds(file_, "observation/ids", observationIds_, log) ||
      !ReadIds(file_, "sample/ids", sampleIds_, log))
    return false;
  nnz_ = nnz[0];
  // The checks take a BiomTable, so the ids are swapped into one and back again, which copies no
  // strings. When the lengths agree with the shape only uniqueness is tested, as the matrix has
  // not been read yet. A mismatch, say 7 sample ids where the shape says 8, goes to
  // CheckBiomTable.
  BiomTable ids;
  ids.observationIds.swap(observationIds_);
  ids.sampleIds.swap(sampleIds_);
  const bool ok = static_cast<std::int64_t>(ids.observationIds.size()) == shape[0] &&
                          static_cast<std::int64_t>(ids.sampleIds.size()) == shape[1]
                      ? CheckUniqueIds(ids.observationIds, "observation", log) &&
                            CheckUniqueIds(ids.sampleIds, "sample", log)
                      : CheckBiomTable(ids, shape[0], shape[1], nnz_, log);  // names the shapes
  // Swapped back whatever the result, because the id accessors, ReadTable and ReadSample all work
  // from the members.
  ids.observationIds.swap(observationIds_);
  ids.sampleIds.swap(sampleIds_);
  return ok;
}

bool BiomHdf5File::ReadTable(BiomTable& table, MessageLog& log) {
  table = BiomTable{};
  SparseCounts& c = table.bySample;
  if (!ReadNumbers(file_, "sample/matrix/indptr", H5T_NATIVE_INT64, c.indptr, log) ||
      !ReadNumbers(file_, "sample/matrix/indices", H5T_NATIVE_INT64, c.indices, log) ||
      !ReadNumbers(file_, "sample/matrix/data", H5T_NATIVE_DOUBLE, c.data, log))
    return false;
  // The ids are moved only after all three lists have been read, so a failed read leaves them in
  // the object. The sizes below must be taken from the table, since the members have given up
  // their contents.
  table.observationIds = std::move(observationIds_);
  table.sampleIds = std::move(sampleIds_);
  const auto observations = static_cast<std::int64_t>(table.observationIds.size());
  const auto samples = static_cast<std::int64_t>(table.sampleIds.size());
  return CheckBiomTable(table, observations, samples, nnz_, log);
}

// The lists read a sample at a time are there and as long as nnz says,
// found out before the first sample is read (and without reading them).
bool BiomHdf5File::CheckSampleLists(MessageLog& log) {
  Dataset set;
  const std::int64_t indices = ListLength(file_, "sample/matrix/indices", set, log);
  if (indices < 0) return false;
  const std::int64_t values = ListLength(file_, "sample/matrix/data", set, log);
  if (values < 0) return false;
  if (indices == nnz_ && values == nnz_) return true;
  LogPrintf(log, "Error: sample/matrix has %lld values and %lld indices where nnz is %lld.\n",
            static_cast<long long>(values), static_cast<long long>(indices),
            static_cast<long long>(nnz_));
  return false;
}

bool BiomHdf5File::PrepareSamples(MessageLog& log) {
  // The order matters: the pointers must be loaded before they can be checked against the number
  // of samples and nnz, and ReadSample relies on them without testing them again.
  return ReadNumbers(file_, "sample/matrix/indptr", H5T_NATIVE_INT64, indptr_, log) &&
         CheckSparsePointers(indptr_, static_cast<std::int64_t>(sampleIds_.size()), nnz_,
                             "sample/matrix", log) &&
         CheckSampleLists(log);
}

bool BiomHdf5File::ReadSample(std::size_t q, std::vector<std::int64_t>& indices,
                              std::vector<double>& values, MessageLog& log) {
  // Sample q owns the entries from indptr_[q] up to, but not including, indptr_[q + 1]. With
  // pointers 0, 3, 3, 7, sample 1 is empty and sample 2 takes the 4 entries from 3 to 6. q must be
  // below the number of samples, and PrepareSamples must have succeeded. ReadNumbers takes a
  // negative count for the whole list, so the pointers must never fall.
  const auto start = static_cast<hsize_t>(indptr_[q]);
  const std::int64_t count = indptr_[q + 1] - indptr_[q];
  // The same start and count serve both lists, so indices[k] and values[k] belong together. The
  // indices are checked last, against the number of observations, because callers use them to look
  // up ids.
  return ReadNumbers(file_, "sample/matrix/indices", H5T_NATIVE_INT64, indices, log, start,
                     count) &&
         ReadNumbers(file_, "sample/matrix/data", H5T_NATIVE_DOUBLE, values, log, start, count) &&
         CheckSampleEntries(indices, static_cast<std::int64_t>(observationIds_.size()),
                            sampleIds_[q], log);
}

}  // namespace tavo

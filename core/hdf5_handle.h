#pragma once
// HDF5 ids (hid_t) that close themselves, for the BIOM reader and writer.

#include <hdf5.h>

namespace tavo {

// An HDF5 id that closes itself with the close function of its kind.
template <herr_t (*Close)(hid_t)>
class Handle {
 public:
  explicit Handle(hid_t id = -1) : id_(id) {}
  ~Handle() {
    if (id_ >= 0) Close(id_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : id_(other.id_) { other.id_ = -1; }
  hid_t get() const { return id_; }
  // Gives the id up, for a caller that closes it and checks the close.
  hid_t Release() {
    const hid_t id = id_;
    id_ = -1;
    return id;
  }
  void Reset(hid_t id) {
    if (id_ >= 0) Close(id_);
    id_ = id;
  }
  explicit operator bool() const { return id_ >= 0; }

 private:
  hid_t id_;
};
using Dataset = Handle<H5Dclose>;
using Dataspace = Handle<H5Sclose>;
using Datatype = Handle<H5Tclose>;
using Attribute = Handle<H5Aclose>;

using File5 = Handle<H5Fclose>;
using Group = Handle<H5Gclose>;
using Plist = Handle<H5Pclose>;

// The library prints its error stack to stderr by default; tavo says what
// went wrong in its own words instead. The setting is the library's own,
// per process, and nothing else here wants the printout.
void SilenceHdf5Errors();

}  // namespace tavo

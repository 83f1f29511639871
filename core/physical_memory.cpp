/*
 * Multiplies the system's page count by its page size, or returns a huge limit when either is
 * unavailable.
 */
#include "core/physical_memory.h"

#include <cstddef>
#include <limits>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace tavo {

double PhysicalMemoryBytes() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 when it has no answer. Both factors become doubles first, so the product
  // cannot overflow a long.
  if (pages > 0 && pageSize > 0) return static_cast<double>(pages) * static_cast<double>(pageSize);
#endif
  return static_cast<double>(std::numeric_limits<std::ptrdiff_t>::max());
}

}  // namespace tavo

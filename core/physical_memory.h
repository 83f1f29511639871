#pragma once
// The machine's physical memory, the measure the memory checks hold a
// footprint against before they allocate: with overcommit an allocation far
// beyond it may well succeed and the process die later, while the check
// refuses it with a message at once.

namespace tavo {

// In bytes; the largest object size when the system does not say.
double PhysicalMemoryBytes();

}  // namespace tavo

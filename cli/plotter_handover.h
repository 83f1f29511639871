#pragma once
// How tavo-cli, which links no Qt, gets a picture drawn: it replaces itself
// with tavo-cli-plot, found beside it, on the same command line. Nothing
// has been loaded or written at that point, so the job runs there whole.

namespace tavo {

inline constexpr const char* kPlotterName = "tavo-cli-plot";

// Returns only when the plotting program could not be started, with the
// exit status to end on (the reason on standard error).
int HandOverToPlotter(char* argv[]);

}  // namespace tavo

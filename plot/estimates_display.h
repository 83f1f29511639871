#pragma once
// Pictures of hundreds or thousands of samples, one number each: every
// sample's diversity of one order (at the common coverage when the job has
// one, else asymptotic; diversity/sample_estimate.h), by the group of a
// metadata column.
//
// "samples": each sample a dot with its interval, sorted by estimate within
// its group, the groups side by side with a gap between them and named on
// the axis, coloured by group; the legend names groups, never samples.
// "groups": the distribution of the estimates per group, a box (quartiles,
// median, whiskers at 1.5 interquartile ranges) over its samples' points,
// spread sideways by a fixed sequence rather than at random, so that the
// same table draws the same picture.
//
// Lines stay one pixel and dots shrink as samples grow, so that 2,000
// samples still read as groups of points.

#include <optional>
#include <string>
#include <vector>

#include "plot/graphing_options.h"
#include "plot/plot.h"
#include "plot/plot_kind.h"
#include "tavo/diversity.h"

namespace tavo {

enum class EstimatesKind { kSamples, kGroups };

// "samples" or "groups", as tavo-cli's --plot-kind names them.
std::optional<EstimatesKind> ParseEstimatesKind(const std::string& name);

struct SampleEstimate {
  std::string label;
  Estimate estimate;
};

struct EstimateGroup {
  std::string name;
  std::vector<SampleEstimate> samples;  // in table order
};

struct GroupedEstimates {
  std::vector<EstimateGroup> groups;  // in the order of their first sample
  std::size_t missing = 0;            // samples without an estimate, left out
};

// The samples of r with their estimate of the order, grouped by groupOf
// (per row of the table, the sample's value of the grouping column; a
// sample without a value goes to the group "(no value)"), or all in one
// group "All samples" when groupOf is empty.
GroupedEstimates GroupEstimates(const PerSampleDiversity& r, int order,
                                const std::vector<std::string>& groupOf);

// What the picture says besides its points.
struct EstimatesFrame {
  EstimatesKind kind = EstimatesKind::kSamples;
  int order = 0;
  std::optional<double> commonCoverage;  // none: asymptotic estimates
  std::string groupColumn;               // empty: no grouping
  std::string title;
};

// Draws the groups afresh.
void ShowEstimateGroups(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                        const GroupedEstimates& grouped, const EstimatesFrame& frame);

// The picture of every sample of r, the data set read from input_path.
void ShowSampleEstimates(Plot& plot, PlotKind& kind, const GraphingOptions& options,
                         const PerSampleDiversity& r, const std::vector<std::string>& groupOf,
                         const std::string& groupColumn, EstimatesKind shown, int order,
                         const std::string& input_path);

}  // namespace tavo

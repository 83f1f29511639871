accumulate <- function(x, runs = 1, seed = 0, shuffle_samples = FALSE,
                       shuffle_individuals = c("none", "retain", "iid", "patchy", "aggregated",
                                               "exchangeable"),
                       patchiness = 0, nb_k = 1, with_replacement = TRUE, cutoff = 10,
                       f3f5f6 = TRUE, mm_fitted = TRUE,
                       ace_method = c("recalc-both", "simple", "recalc-c", "recalc-cv"),
                       interpolate = TRUE, separate_files = FALSE, summary_file = TRUE,
                       shuffle_only_pooled = FALSE, incidences_only = FALSE, force_inds = 0,
                       save_other_files = FALSE, curve_csv = FALSE, out = "temp",
                       threads = NULL, write_reports = NULL) {
  folder <- reports_folder(write_reports)
  title <- if (is.character(x)) x else deparse1(substitute(x))
  input <- if (is.character(x)) accumulation_path(x, folder) else abundance_matrix(x)
  shuffle_individuals <- match.arg(shuffle_individuals)
  ace_method <- match.arg(ace_method)
  numbers <- list(runs = runs, patchiness = patchiness, nb_k = nb_k, cutoff = cutoff,
                  force_inds = force_inds)
  for (name in names(numbers)) check_numbers(numbers[[name]], name)
  check_seed(seed)
  for (name in c("runs", "cutoff", "force_inds")) check_int32(numbers[[name]], name)
  flags <- list(shuffle_samples = shuffle_samples, with_replacement = with_replacement,
                f3f5f6 = f3f5f6, mm_fitted = mm_fitted, interpolate = interpolate,
                separate_files = separate_files, summary_file = summary_file,
                shuffle_only_pooled = shuffle_only_pooled, incidences_only = incidences_only,
                save_other_files = save_other_files, curve_csv = curve_csv)
  for (name in names(flags))
    if (!isTRUE(flags[[name]]) && !isFALSE(flags[[name]]))
      stop(name, " must be TRUE or FALSE.", call. = FALSE)
  if (!is.character(out) || length(out) != 1L || is.na(out) || out == "")
    stop("out must be a file name.", call. = FALSE)
  if (!is.null(threads) && !is_count(threads))
    stop("threads must be NULL or a whole number of at least 1.", call. = FALSE)
  settings <- c(numbers, flags, list(
    seed = seed, out = out, ace_method = ace_method,
    shuffle_individuals = if (shuffle_individuals == "none") NULL else shuffle_individuals))
  if (!is.null(folder)) {
    old <- setwd(folder)
    on.exit(setwd(old))
  }
  done <- call_tavo(tavo_accumulate_cpp, input, title, settings,
                    if (is.null(threads)) 0L else as.integer(threads), !is.null(folder))
  structure(list(out = done$out, sum = done$sum, next_seed = done$next_seed),
            class = "tavo_accumulation", out_text = done$out_text, sum_text = done$sum_text)
}

print.tavo_accumulation <- function(x, ...) {
  texts <- attr(x, "sum_text")
  if (length(texts)) cat(texts[[length(texts)]]) else print(utils::head(x$out))
  cat("next seed:", format(x$next_seed, scientific = FALSE), "\n")
  invisible(x)
}

# The file's path as the reports name it: as given, unless the reports are
# written in another folder, from which it must still be found.
accumulation_path <- function(x, folder) {
  if (length(x) != 1L || is.na(x)) stop("x must be one file name.", call. = FALSE)
  x <- path.expand(x)
  if (is.null(folder) || normalizePath(folder) == getwd()) x
  else normalizePath(x, mustWork = FALSE)
}

reports_folder <- function(write_reports) {
  if (is.null(write_reports) || isFALSE(write_reports)) return(NULL)
  if (isTRUE(write_reports)) return(getwd())
  if (!is.character(write_reports) || length(write_reports) != 1L || !dir.exists(write_reports))
    stop("write_reports must be NULL, TRUE (the working directory) or an existing folder.",
         call. = FALSE)
  write_reports
}

check_seed <- function(seed) {
  if (!is.numeric(seed) || length(seed) != 1L || is.na(seed) || seed != round(seed) ||
      seed < 0 || seed > 4294967295)
    stop("the seed must be a whole number from 0 to 4294967295.", call. = FALSE)
}

check_int32 <- function(value, name) {
  if (value != round(value) || abs(value) > .Machine$integer.max)
    stop(name, " must be a whole number.", call. = FALSE)
}

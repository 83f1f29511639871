diversity <- function(x, q = c(0, 1, 2), datatype = "abundance", size = NULL,
                      endpoint = NULL, knots = 40, coverage = NULL, nboot = 200,
                      conf = 0.95, seed = 0, per_sample = FALSE,
                      common_coverage = FALSE, threads = NULL) {
  datatype <- match.arg(datatype, c("abundance", "incidence_freq", "incidence_raw"))
  input <- assemblages_of(x, datatype, isTRUE(per_sample))
  if (isTRUE(common_coverage) && !input$per_sample)
    stop("common_coverage compares samples of abundance data: it needs per_sample = TRUE ",
         "or a list of abundance vectors.")
  numbers <- list(q = q, endpoint = endpoint, knots = knots, size = size,
                  coverage = coverage, nboot = nboot, conf = conf, seed = seed)
  for (name in names(numbers)) check_numbers(numbers[[name]], name)
  if (!is.null(threads) && !is_count(threads))
    stop("threads must be NULL or a whole number of at least 1.")
  options <- list(q = q, endpoint = endpoint, knots = knots, size = size,
                  coverage = coverage, nboot = nboot, conf = conf, threads = threads)
  out <- call_tavo(tavo_diversity_cpp, input$inputs, input$kind, input$per_sample,
                   isTRUE(common_coverage), options, seed)
  structure(out[c("curves", "asymptotic", "coverage", "summary")],
            class = "tavo_diversity", datatype = input$kind, report = out$report)
}

check_numbers <- function(value, name) {
  single <- !name %in% c("q", "size", "coverage")
  if (is.null(value) && name %in% c("endpoint", "size", "coverage")) return(invisible())
  if (!is.numeric(value) || anyNA(value) || (single && length(value) != 1L))
    stop(name, if (single) " must be a number." else " must be numbers.", call. = FALSE)
}

is_count <- function(x) is.numeric(x) && length(x) == 1L && !is.na(x) && x >= 1 && x == round(x)

# What x holds, as the compiled code takes it: a named list of inputs (paths
# or samples x species matrices), the kind of data, and whether each sample
# is an assemblage of its own.
assemblages_of <- function(x, datatype, per_sample) {
  kind <- if (datatype == "abundance") "abundance" else "incidence"
  if (per_sample && kind == "incidence")
    stop("per_sample takes every sample as abundance data; it cannot be combined with ",
         "incidence data.", call. = FALSE)
  if (is.character(x)) {
    if (length(x) != 1L) stop("x must be one file name.", call. = FALSE)
    if (datatype == "incidence_freq")
      stop("a file holds a samples x species table: read it with datatype \"abundance\" ",
           "or \"incidence_raw\".", call. = FALSE)
    return(list(inputs = list(x = path.expand(x)), kind = kind, per_sample = per_sample))
  }
  several <- is.list(x) && !is.data.frame(x)
  if (several && length(x) == 0L) stop("x holds no assemblage.", call. = FALSE)
  labels <- if (several) list_labels(x) else "x"
  one <- switch(datatype,
                abundance = abundance_matrix,
                incidence_freq = incidence_freq_matrix,
                incidence_raw = counts_matrix)
  if (several && kind == "abundance") {
    # The vectors become the samples of one table, each analysed on its own.
    table <- stack_rows(lapply(x, abundance_vector), labels)
    return(list(inputs = list(x = table), kind = kind, per_sample = TRUE))
  }
  inputs <- if (several) lapply(x, one) else list(one(x))
  names(inputs) <- labels
  list(inputs = inputs, kind = kind, per_sample = per_sample)
}

list_labels <- function(x) {
  labels <- names(x)
  if (is.null(labels)) labels <- rep("", length(x))
  unnamed <- is.na(labels) | labels == ""
  labels[unnamed] <- as.character(seq_along(x))[unnamed]
  labels
}

counts_matrix <- function(x) {
  if (is.data.frame(x)) {
    if (!all(vapply(x, function(v) is.numeric(v) || is.logical(v), logical(1))))
      stop("every column of a data frame of counts must be numeric.", call. = FALSE)
    x <- as.matrix(x)
  }
  if (!(is.numeric(x) || is.logical(x)) || length(dim(x)) != 2L)
    stop("x must be a numeric vector, a matrix or data frame of counts, a list of them, ",
         "or a file name.", call. = FALSE)
  storage.mode(x) <- "double"
  x
}

abundance_vector <- function(x) {
  if (!is.numeric(x) || !is.null(dim(x)))
    stop("each assemblage of a list must be a numeric vector of abundances.", call. = FALSE)
  as.numeric(x)
}

# One vector of abundances: a table of one sample.
abundance_matrix <- function(x) {
  if (is.numeric(x) && is.null(dim(x)))
    return(matrix(as.numeric(x), nrow = 1L, dimnames = list(NULL, names(x))))
  counts_matrix(x)
}

stack_rows <- function(vectors, labels) {
  species <- max(lengths(vectors))
  rows <- lapply(vectors, function(v) c(v, numeric(species - length(v))))
  matrix(unlist(rows), nrow = length(rows), byrow = TRUE, dimnames = list(labels, NULL))
}

# A sampling-unit frequency vector c(T, Q1, Q2, ...) as the T x S table of
# incidences it stands for: species s in the first Q_s units.
incidence_freq_matrix <- function(x) {
  if (!is.numeric(x) || !is.null(dim(x)) || length(x) < 2L || anyNA(x))
    stop("incidence frequencies must be a numeric vector: the number of sampling units, ",
         "then the units each species occurs in.", call. = FALSE)
  units <- x[1L]
  freq <- x[-1L]
  if (units != round(units) || units < 0 || any(freq != round(freq)))
    stop("incidence frequencies must be whole numbers.", call. = FALSE)
  if (any(freq < 0))
    stop("incidence frequencies must not be negative.", call. = FALSE)
  if (any(freq > units))
    stop("a species occurs in more sampling units than the ", units, " there are.",
         call. = FALSE)
  table <- outer(seq_len(units), freq, function(u, f) as.numeric(u <= f))
  dimnames(table) <- list(NULL, names(freq))
  table
}

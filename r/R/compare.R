compare <- function(x, datatype = c("abundance", "incidence"), measures = "morisita_horn",
                    nboot = NULL, conf = 0.95, seed = 0, observed = FALSE, threads = NULL,
                    metadata = NULL, assemblage_by = NULL) {
  datatype <- match.arg(datatype)
  input <- compared_table(x)
  known <- tavo_measure_names_cpp()
  if (identical(measures, "all")) measures <- known
  if (!is.character(measures) || anyNA(measures) || !all(measures %in% known))
    stop("measures takes \"all\" or names from: ", paste(known, collapse = ", "), ".",
         call. = FALSE)
  if (!is.null(nboot) && (!is.numeric(nboot) || length(nboot) != 1L || is.na(nboot) ||
                          nboot < 0 || nboot != round(nboot) || nboot > .Machine$integer.max))
    stop("the number of bootstrap replicates (nboot) must be a whole number of 0 or more.",
         call. = FALSE)
  check_numbers(conf, "conf")
  check_seed(seed)
  if (!is.null(threads) && !is_count(threads))
    stop("threads must be NULL or a whole number of at least 1.", call. = FALSE)
  if (is.null(metadata) != is.null(assemblage_by))
    stop("metadata and assemblage_by go together: the table of the samples and its column.",
         call. = FALSE)
  source <- metadata_source(metadata)
  out <- call_tavo(tavo_compare_cpp, input, datatype, measures, nboot, conf, seed,
                   isTRUE(observed), threads, source$path, source$text,
                   if (is.null(assemblage_by)) NULL else as.character(assemblage_by))
  dist <- lapply(names(out$distances), function(measure) {
    structure(out$distances[[measure]], Size = length(out$names), Labels = out$names,
              Diag = FALSE, Upper = FALSE, method = measure, class = "dist")
  })
  names(dist) <- names(out$distances)
  structure(list(table = out$table, dist = dist), class = "tavo_compare",
            replicates = out$replicates, report = out$report)
}

# A file name, a samples x species matrix or data frame, or a list of
# abundance vectors, one assemblage each.
compared_table <- function(x) {
  if (is.character(x)) {
    if (length(x) != 1L) stop("x must be one file name.", call. = FALSE)
    return(path.expand(x))
  }
  if (is.list(x) && !is.data.frame(x)) {
    if (length(x) == 0L) stop("x holds no assemblage.", call. = FALSE)
    return(stack_rows(lapply(x, abundance_vector), list_labels(x)))
  }
  counts_matrix(x)
}

# A metadata file stays a file; a data frame (row names the samples) is
# handed over as the text of one.
metadata_source <- function(metadata) {
  if (is.null(metadata)) return(list(path = NULL, text = NULL))
  if (is.character(metadata) && length(metadata) == 1L)
    return(list(path = path.expand(metadata), text = NULL))
  if (!is.data.frame(metadata))
    stop("metadata must be a file name or a data frame (row names the samples).",
         call. = FALSE)
  cells <- vapply(metadata, as.character, character(nrow(metadata)))
  cells <- matrix(cells, nrow = nrow(metadata))
  rows <- c(paste(c("sample-id", names(metadata)), collapse = "\t"),
            apply(cbind(rownames(metadata), cells), 1L, paste, collapse = "\t"))
  list(path = NULL, text = paste0(paste(rows, collapse = "\n"), "\n"))
}

print.tavo_compare <- function(x, ...) {
  cat(attr(x, "report"))
  invisible(x)
}

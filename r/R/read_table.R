# Calls into the compiled code with tavo's refusal as an R error of the
# calling function, and its warnings raised once it has returned.
call_tavo <- function(f, ..., call = sys.call(-1)) {
  out <- tryCatch(f(...), error = function(e) {
    stop(simpleError(conditionMessage(e), call))
  })
  for (w in out$warnings) warning(simpleWarning(w, call))
  out
}

read_table <- function(path, species_in_rows = FALSE, na_as_zero = FALSE) {
  if (!is.character(path) || length(path) != 1L || is.na(path))
    stop("path must be one file name.")
  read <- call_tavo(tavo_read_table_cpp, path.expand(path), isTRUE(species_in_rows),
                    isTRUE(na_as_zero))
  structure(read$counts, title = read$title)
}

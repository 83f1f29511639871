# tavo-cli, where ./test.sh built it (TAVO_CLI); the tests that compare with
# it are skipped without it.
cli_path <- function() {
  path <- Sys.getenv("TAVO_CLI")
  skip_if(path == "" || !file.exists(path), "TAVO_CLI does not name tavo-cli")
  path
}

# Runs tavo-cli with args in a fresh folder; the files it wrote, by name.
run_cli <- function(args) {
  cli <- cli_path()
  dir <- tempfile("cli")
  dir.create(dir)
  old <- setwd(dir)
  on.exit(setwd(old))
  status <- system2(cli, args, stdout = TRUE, stderr = TRUE)
  expect_null(attr(status, "status"))
  files <- list.files(dir, pattern = "[.](csv|out|sum|tsv)$")
  texts <- lapply(files, function(f) readChar(f, file.size(f), useBytes = TRUE))
  stats::setNames(texts, files)
}

# A data frame as tavo writes its CSV tables: 15 significant digits, "inf"
# and "nan" spelled out, NA empty, text quoted only where it must be.
csv_text <- function(frame) {
  cells <- lapply(frame, function(column) {
    if (is.character(column)) {
      quote <- grepl("[\",\n]", column)
      column[quote] <- paste0("\"", gsub("\"", "\"\"", column[quote]), "\"")
      return(column)
    }
    text <- sprintf("%.15g", column)
    text[is.nan(column)] <- "nan"
    text[column == Inf & !is.na(column)] <- "inf"
    text[column == -Inf & !is.na(column)] <- "-inf"
    text[is.na(column) & !is.nan(column)] <- ""
    text
  })
  lines <- c(paste(names(frame), collapse = ","), do.call(paste, c(cells, sep = ",")))
  paste0(paste(lines, collapse = "\n"), "\n")
}

write_counts <- function(counts, file) {
  utils::write.csv(counts, file)
  file
}

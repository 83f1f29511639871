# The golden outputs of fixed-seed tavo-cli jobs (tests/golden of the tavo
# tree, TAVO_GOLDEN); the tests that compare with them are skipped without.
golden_dir <- function() {
  path <- Sys.getenv("TAVO_GOLDEN")
  skip_if(path == "" || !dir.exists(path), "TAVO_GOLDEN does not name tests/golden")
  path
}

# A fresh folder holding the golden inputs, the working directory until the
# calling test ends.
golden_folder <- function(env = parent.frame()) {
  dir <- withr::local_tempdir("golden", .local_envir = env)
  file.copy(list.files(file.path(golden_dir(), "inputs"), full.names = TRUE), dir)
  withr::local_dir(dir, .local_envir = env)
  dir
}

read_text <- function(path) readChar(path, file.size(path), useBytes = TRUE)

data(dune, package = "vegan")

test_that("a table reads as its counts with its names and title", {
  path <- tempfile(fileext = ".csv")
  utils::write.csv(dune, path)
  counts <- read_table(path)
  expect_identical(dimnames(counts), dimnames(as.matrix(dune)))
  expect_true(all(counts == as.matrix(dune)))
  expect_identical(attr(counts, "title"), basename(path))
  expect_identical(storage.mode(counts), "integer")
})

test_that("read options reach the loader and its warnings reach R", {
  path <- tempfile(fileext = ".tsv")
  writeLines(c("\ts1\ts2", "sp1\t3\tNA", "sp2\t0\t2", "sp3\t1\t1"), path)
  expect_warning(counts <- read_table(path, species_in_rows = TRUE, na_as_zero = TRUE),
                 "1 missing counts (empty or NA cells) were read as 0.", fixed = TRUE)
  expect_identical(counts, structure(matrix(c(3L, 0L, 0L, 2L, 1L, 1L), 2,
                                            dimnames = list(c("s1", "s2"),
                                                            c("sp1", "sp2", "sp3"))),
                                     title = basename(path)))
})

test_that("a file tavo refuses is an R error with its reason", {
  prn <- tempfile(fileext = ".prn")
  writeLines(c("title", "x 2"), prn)
  vec <- tempfile(fileext = ".vec")
  writeLines(c("title", "2 2", "3 0.5", "4 0.5"), vec)
  expect_error(read_table(prn), "line 2")
  expect_error(read_table(vec), "is a vector file", fixed = TRUE)
  expect_error(read_table(file.path(tempdir(), "missing.csv")), "missing.csv", fixed = TRUE)
})

data(BCI, package = "vegan")
data(dune, package = "vegan")

# Every form of input against tavo-cli diversity on the same data written
# as a table: the data frames must print as the CLI's CSV files, byte for
# byte.
test_that("every input form gives tavo-cli's tables to the last digit", {
  dir <- tempfile("inputs")
  dir.create(dir)
  bci <- write_counts(BCI, file.path(dir, "bci.csv"))
  dune_csv <- write_counts(dune, file.path(dir, "dune.csv"))
  one_row <- write_counts(t(colSums(dune)), file.path(dir, "pooled.csv"))
  halves <- list(west = colSums(BCI[1:25, ]), east = colSums(BCI[26:50, ]))
  halves_csv <- write_counts(do.call(rbind, halves), file.path(dir, "halves.csv"))
  options <- c("--orders", "0,2", "--knots", "12", "--endpoint", "500", "--bootstrap", "30",
               "--level", "0.9", "--coverage-levels", "0.8,0.9", "--seed", "7")
  cases <- list(
    list(name = "matrix", r = function() diversity(as.matrix(dune), seed = 3),
         cli = c(dune_csv, "--seed", "3")),
    list(name = "data frame with options",
         r = function() diversity(BCI, q = c(0, 2), knots = 12, endpoint = 500, nboot = 30,
                                  conf = 0.9, coverage = c(0.8, 0.9), seed = 7),
         cli = c(bci, options)),
    list(name = "abundance vector with sizes",
         r = function() diversity(colSums(dune), size = c(10, 50, 400), nboot = 20),
         cli = c(one_row, "--sizes", "10,50,400", "--bootstrap", "20")),
    list(name = "file name", r = function() diversity(dune_csv, q = 1, nboot = 25),
         cli = c(dune_csv, "--orders", "1", "--bootstrap", "25")),
    list(name = "per sample at a common coverage",
         r = function() diversity(dune, per_sample = TRUE, common_coverage = TRUE, nboot = 10,
                                  seed = 5),
         cli = c(dune_csv, "--per-sample", "--common-coverage", "--bootstrap", "10",
                 "--seed", "5")),
    list(name = "list of abundance vectors",
         r = function() diversity(halves, coverage = 0.95, nboot = 15, seed = 2),
         cli = c(halves_csv, "--per-sample", "--coverage-levels", "0.95", "--bootstrap", "15",
                 "--seed", "2")),
    list(name = "incidence matrix",
         r = function() diversity(BCI > 0, datatype = "incidence_raw", nboot = 40),
         cli = c(bci, "--data", "incidence", "--bootstrap", "40")),
    list(name = "incidence frequencies",
         r = function() diversity(c(nrow(dune), colSums(dune > 0)), datatype = "incidence_freq",
                                  coverage = 0.9, nboot = 40, seed = 11),
         cli = c(dune_csv, "--data", "incidence", "--coverage-levels", "0.9", "--bootstrap",
                 "40", "--seed", "11"))
  )
  for (case in cases) {
    d <- suppressWarnings(case$r())  # tavo's warnings have a test of their own
    files <- run_cli(c("diversity", case$cli, "--out", "t"))
    expect_identical(csv_text(d$curves), files[["t_curves.csv"]], label = case$name)
    expect_identical(csv_text(d$asymptotic), files[["t_asymptotic.csv"]], label = case$name)
    if (is.null(d$coverage)) {
      expect_false("t_coverage.csv" %in% names(files), label = case$name)
    } else {
      expect_identical(csv_text(d$coverage), files[["t_coverage.csv"]], label = case$name)
    }
  }
})

test_that("several assemblages are labelled, and each alone with its seed gives its numbers", {
  cases <- list(
    list(x = list(a = c(nrow(dune), colSums(dune > 0)), b = c(20, 12, 9, 3, 1, 1, 1)),
         datatype = "incidence_freq"),
    list(x = list(BCI[1:10, ] > 0, BCI[11:30, ] > 0), datatype = "incidence_raw"),
    list(x = list(first = colSums(dune[1:10, ]), second = colSums(dune[11:20, ])),
         datatype = "abundance")
  )
  for (case in cases) {
    all <- diversity(case$x, datatype = case$datatype, nboot = 20, seed = 9)
    labels <- all$summary$assemblage
    expect_identical(unique(all$curves$assemblage), labels)
    expect_identical(names(all$curves)[1], "assemblage")
    for (i in seq_along(case$x)) {
      alone <- diversity(case$x[[i]], datatype = case$datatype, nboot = 20,
                         seed = all$summary$seed[i])
      mine <- all$asymptotic[all$asymptotic$assemblage == labels[i], -1]
      rownames(mine) <- NULL
      expect_identical(mine, alone$asymptotic)
      expect_identical(all$summary[i, c("n", "observed", "coverage")],
                       `rownames<-`(alone$summary, i))
    }
  }
})

test_that("the summary gives n, observed species and the coverage of the survey", {
  d <- diversity(dune, nboot = 0)
  observed <- d$curves[d$curves$method == "observed", ]
  expect_identical(d$summary$n, sum(dune))
  expect_identical(d$summary$observed, ncol(dune) + 0)
  expect_equal(d$summary$coverage, observed$coverage[1], tolerance = 1e-14)
  expect_true(all(is.na(d$curves$lower)))
})

test_that("seed decides the replicates and set.seed does not", {
  set.seed(1)
  a <- diversity(dune, nboot = 20, seed = 4)
  set.seed(2)
  b <- diversity(dune, nboot = 20, seed = 4)
  c <- diversity(dune, nboot = 20, seed = 5)
  expect_identical(a, b)
  expect_false(identical(a$asymptotic$se, c$asymptotic$se))
})

test_that("refusals are R errors with tavo's message", {
  bad <- tempfile(fileext = ".csv")
  writeLines(c("a,b", "1,2", "3,2.5"), bad)
  cases <- list(
    list(function() diversity(dune, q = 3), "q must hold orders 0, 1 or 2."),
    list(function() diversity(dune, nboot = -1), "nboot) must be a whole number of 0 or more."),
    list(function() diversity(dune, conf = 1), "conf) must be a number between 0 and 1"),
    list(function() diversity(dune, coverage = 1.5), "coverage levels must be numbers between"),
    list(function() diversity(dune, knots = 0), "the number of knots must be a whole number"),
    list(function() diversity(dune, seed = -1), "the seed must be a whole number"),
    list(function() diversity(c(1, 0, 0)), "abundance data need at least 2 individuals."),
    list(function() diversity(c(3, -1)), "A count is below 0."),
    list(function() diversity(c(3, 1.5)), "A count is not a whole number."),
    list(function() diversity(dune[1, ] > 0, datatype = "incidence_raw"),
         "incidence data need at least 2 samples."),
    list(function() diversity(c(3, 4, 1), datatype = "incidence_freq"),
         "a species occurs in more sampling units than the 3 there are."),
    list(function() diversity(dune, datatype = "incidence_raw", per_sample = TRUE),
         "per_sample takes every sample as abundance data"),
    list(function() diversity(colSums(dune), common_coverage = TRUE),
         "common_coverage compares samples"),
    list(function() diversity(bad), "line 3, column 2: the count '2.5' is not a whole number."),
    list(function() diversity(file.path(tempdir(), "none.prn")), "none.prn")
  )
  for (case in cases) expect_error(case[[1]](), case[[2]], fixed = TRUE)
})

test_that("tavo's warnings are R warnings", {
  expect_warning(diversity(colSums(dune), q = 0, endpoint = 3 * sum(dune), nboot = 0),
                 "beyond twice", fixed = TRUE)
  few <- rbind(c(1, 0, 0), c(0, 0, 0), c(0, 1, 0), c(0, 0, 0))
  expect_warning(diversity(few, datatype = "incidence_raw", nboot = 0), "incidences")
  small <- rbind(a = c(5, 3, 1), b = c(1, 0, 0))
  expect_warning(d <- diversity(small, per_sample = TRUE, nboot = 0),
                 "Sample b has fewer than 2 individuals; skipped.", fixed = TRUE)
  expect_identical(d$summary$assemblage, "a")
})

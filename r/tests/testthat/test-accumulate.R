# Golden jobs of tests/golden/jobs.txt as accumulate() calls: the reports
# written must be the golden files, byte for byte, and the next seed the
# one tavo-cli printed.
golden_jobs <- list(
  retain_replace = list(x = "survey.prn", runs = 5, seed = 7, shuffle_samples = TRUE,
                        shuffle_individuals = "retain", save_other_files = TRUE),
  retain_without = list(x = "survey.prn", runs = 4, seed = 8, shuffle_individuals = "retain",
                        with_replacement = FALSE, save_other_files = TRUE),
  iid = list(x = "survey.prn", runs = 4, seed = 11, shuffle_samples = TRUE,
             shuffle_individuals = "iid", cutoff = 5, ace_method = "simple"),
  patchy = list(x = "survey.prn", runs = 4, seed = 12, shuffle_individuals = "patchy",
                patchiness = 0.4, interpolate = FALSE),
  aggregated = list(x = "survey.prn", runs = 4, seed = 13, shuffle_individuals = "aggregated",
                    nb_k = 0.5, with_replacement = FALSE, ace_method = "recalc-c"),
  exchangeable = list(x = "survey.prn", runs = 4, seed = 14, shuffle_samples = TRUE,
                      shuffle_individuals = "exchangeable", ace_method = "recalc-cv"),
  separate_files = list(x = "incidences.prn", runs = 3, seed = 15, shuffle_samples = TRUE,
                        separate_files = TRUE, out = "sep", mm_fitted = FALSE),
  vector_input = list(x = "meadow.vec", runs = 3, seed = 16, shuffle_individuals = "iid",
                      save_other_files = TRUE, out = "vec"),
  only_pooled = list(x = "survey.prn", runs = 4, seed = 17, shuffle_individuals = "retain",
                     shuffle_only_pooled = TRUE, f3f5f6 = FALSE),
  incidences_only = list(x = "incidences.prn", runs = 3, seed = 21, shuffle_samples = TRUE,
                         shuffle_individuals = "retain", incidences_only = TRUE,
                         shuffle_only_pooled = TRUE),
  force_inds = list(x = "survey.prn", runs = 4, seed = 18, shuffle_individuals = "iid",
                    force_inds = 40, summary_file = FALSE),
  table_run = list(x = "beetles.csv", runs = 3, seed = 23, shuffle_samples = TRUE,
                   shuffle_individuals = "iid", save_other_files = TRUE, out = "beetles")
)

report_files <- function(dir) list.files(dir, pattern = "[.](out|sum|vec)$|^shuf[.]prn$|_curve[.]csv$")

test_that("write_reports writes tavo-cli run's files byte for byte", {
  for (name in names(golden_jobs)) {
    dir <- golden_folder()
    expected <- file.path(golden_dir(), "expected", name)
    job <- golden_jobs[[name]]
    result <- do.call(accumulate, c(job, write_reports = TRUE))
    made <- setdiff(report_files(dir), list.files(file.path(golden_dir(), "inputs")))
    expect_setequal(made, setdiff(report_files(expected), "meadow.vec"))
    for (file in made)
      expect_identical(read_text(file), read_text(file.path(expected, file)),
                       label = paste(name, file))
    seed_line <- grep("^seed: ", readLines(file.path(expected, "stdout.txt")), value = TRUE)
    expect_identical(paste("seed:", format(result$next_seed, scientific = FALSE)), seed_line,
                     label = name)
  }
})

# The .out file's way with a value: ten characters, three decimals or as
# many as fit, -1 for what is not a number.
out_cell <- function(v) {
  text <- sprintf("%9.3f", v)
  for (digits in 2:0) {
    long <- nchar(text) > 9
    text[long] <- sprintf(paste0("%9.", digits, "f"), v[long])
  }
  long <- nchar(text) > 9
  text[long] <- sprintf("%9.2e", v[long])
  text[!is.finite(v)] <- "       -1"
  paste0(" ", text)
}

test_that("the data frames hold the reports' rows", {
  dir <- golden_folder()
  a <- accumulate("survey.prn", runs = 4, seed = 3, shuffle_individuals = "iid",
                  separate_files = TRUE)
  out_texts <- attr(a, "out_text")
  expect_identical(names(out_texts), paste0("temp", 0:3, ".out"))
  expect_identical(names(a$out)[1:3], c("file", "Qd", "Sobs"))
  for (f in 0:3) {
    rows <- a$out[a$out$file == f, -1]
    lines <- strsplit(out_texts[[f + 1]], "\n")[[1]]
    expect_identical(strsplit(trimws(lines[2]), " +")[[1]], names(rows))
    expect_identical(do.call(paste0, lapply(rows, out_cell)), lines[-(1:2)])
    sums <- a$sum[a$sum$file == f, ]
    sum_lines <- utils::tail(strsplit(attr(a, "sum_text")[[f + 1]], "\n")[[1]], nrow(sums))
    expect_identical(substr(sum_lines, 1, 10), sprintf("%-10s", sums$Method))
    expect_identical(substr(sum_lines, 11, 20), out_cell(sums$RMean))
  }
})

test_that("a matrix gives the numbers of its file, named by its expression", {
  dir <- golden_folder()
  counts <- read_table("beetles.csv")
  from_file <- accumulate("beetles.csv", runs = 3, seed = 23, shuffle_samples = TRUE)
  from_matrix <- accumulate(counts, runs = 3, seed = 23, shuffle_samples = TRUE)
  from_frame <- accumulate(as.data.frame(counts), runs = 3, seed = 23, shuffle_samples = TRUE)
  expect_identical(from_matrix[c("out", "sum", "next_seed")],
                   from_file[c("out", "sum", "next_seed")])
  expect_identical(from_frame$out, from_file$out)
  expect_match(attr(from_matrix, "out_text"), "^counts\\(SpMax=8,")
})

test_that("seed decides the runs and set.seed does not", {
  data(dune, package = "vegan")
  set.seed(1)
  a <- accumulate(dune, runs = 5, seed = 9, shuffle_samples = TRUE)
  set.seed(2)
  b <- accumulate(dune, runs = 5, seed = 9, shuffle_samples = TRUE)
  c <- accumulate(dune, runs = 5, seed = a$next_seed, shuffle_samples = TRUE)
  expect_identical(a, b)
  expect_false(identical(a$out, c$out))
})

test_that("settings tavo refuses are R errors with its message", {
  dir <- golden_folder()
  cases <- list(
    list(list(x = "survey.prn", cutoff = 3),
         "Rare/Infrequent Cutoff must be between 5 and 2147483647."),
    list(list(x = "meadow.vec", runs = 2),
         "Shuffling of individuals required \n       for vector input file."),
    list(list(x = "survey.prn", shuffle_individuals = "iid", incidences_only = TRUE),
         "input data contains abundance"),
    list(list(x = "survey.prn", runs = 1.5), "runs must be a whole number."),
    list(list(x = "survey.prn", write_reports = "no/such/folder"), "write_reports must be")
  )
  for (case in cases) expect_error(do.call(accumulate, case[[1]]), case[[2]], fixed = TRUE)
  expect_identical(list.files(dir, pattern = "[.](out|sum)$"), character())
})

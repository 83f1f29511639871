data(dune, package = "vegan")
data(dune.env, package = "vegan")

# A dist object as tavo-cli writes NAME_MEASURE.dist.tsv.
dist_text <- function(d) {
  m <- as.matrix(d)
  cells <- matrix(sprintf("%.15g", m), nrow(m))
  cells[is.nan(m)] <- "nan"
  lines <- c(paste0("\t", paste(rownames(m), collapse = "\t")),
             paste(rownames(m), apply(cells, 1L, paste, collapse = "\t"), sep = "\t"))
  paste0(paste(lines, collapse = "\n"), "\n")
}

test_that("the table and the dist objects are tavo-cli compare's files to the last digit", {
  dir <- tempfile("inputs")
  dir.create(dir)
  six <- write_counts(dune[1:6, ], file.path(dir, "six.csv"))
  halves <- list(north = colSums(dune[1:10, ]), south = colSums(dune[11:20, ]))
  halves_csv <- write_counts(do.call(rbind, halves), file.path(dir, "halves.csv"))
  cases <- list(
    list(name = "data frame, every measure",
         r = function() compare(dune[1:6, ], measures = "all", nboot = 30, seed = 4),
         cli = c(six, "--measures", "all", "--bootstrap", "30", "--seed", "4")),
    list(name = "file, observed, no bootstrap",
         r = function() compare(six, measures = c("sorensen", "bray_curtis"), nboot = 0,
                                observed = TRUE, conf = 0.9, threads = 2),
         cli = c(six, "--measures", "sorensen,bray_curtis", "--bootstrap", "0", "--observed",
                 "--level", "0.9", "--threads", "2")),
    list(name = "list of abundance vectors",
         r = function() compare(halves, seed = 8),
         cli = c(halves_csv, "--seed", "8"))
  )
  for (case in cases) {
    cmp <- case$r()
    files <- run_cli(c("compare", case$cli, "--out", "t"))
    expect_identical(csv_text(cmp$table), files[["t_beta.csv"]], label = case$name)
    matrices <- grep("[.]dist[.]tsv$", names(files), value = TRUE)
    expect_setequal(paste0("t_", names(cmp$dist), ".dist.tsv"), matrices)
    for (measure in names(cmp$dist))
      expect_identical(dist_text(cmp$dist[[measure]]),
                       files[[paste0("t_", measure, ".dist.tsv")]], label = case$name)
  }
})

test_that("groups by metadata are their samples pooled, from a data frame or a file", {
  pooled <- rowsum(as.matrix(dune), as.character(dune.env$Management), reorder = FALSE)
  expected <- compare(pooled, measures = "all", nboot = 20, seed = 2)
  file <- tempfile(fileext = ".tsv")
  utils::write.table(cbind(`sample-id` = rownames(dune.env), dune.env), file, sep = "\t",
                     quote = FALSE, row.names = FALSE)
  for (metadata in list(dune.env, file)) {
    grouped <- compare(dune, measures = "all", nboot = 20, seed = 2, metadata = metadata,
                       assemblage_by = "Management")
    expect_identical(grouped$table, expected$table)
    expect_identical(attr(grouped$dist$morisita_horn, "Labels"), c("SF", "BF", "HF", "NM"))
  }
})

test_that("refusals are errors with tavo's words", {
  two <- matrix(c(5, 3, 2, 0, 0, 1, 1, 0), nrow = 2, dimnames = list(c("a", "b"), NULL))
  cases <- list(
    list(call = function() compare(dune[1, ]),
         message = "a comparison needs at least 2 assemblages."),
    list(call = function() compare(rbind(x = c(5, 2), y = c(1, 0))),
         message = "assemblage y has fewer than 2 individuals; it cannot be compared."),
    list(call = function() compare(two, datatype = "incidence"),
         message = paste("assemblage a has fewer than 2 sampling units; incidence data need",
                         "at least 2.")),
    list(call = function() compare(two, measures = "cosine"),
         message = "measures takes \"all\" or names from: "),
    list(call = function() compare(two, nboot = -1),
         message = "the number of bootstrap replicates (nboot) must be a whole number"),
    list(call = function() compare(two, conf = 1),
         message = "the confidence level must be a number between 0 and 1 (both excluded)."),
    list(call = function() compare(two, assemblage_by = "Management"),
         message = "metadata and assemblage_by go together"),
    list(call = function() compare(dune, metadata = dune.env, assemblage_by = "Soil"),
         message = "the metadata file has no column Soil (its columns: ")
  )
  for (case in cases) expect_error(case$call(), case$message, fixed = TRUE)
})

# Ctrl+C, as R delivers it (SIGINT), in the middle of a comparison of
# minutes: it must end as an R interrupt at the next block of pairs.
test_that("an interrupt stops compare between blocks of pairs", {
  skip_on_os("windows")
  skip_if_not_installed("callr")
  session <- callr::r_bg(function() {
    counts <- matrix(stats::rpois(60 * 1000, 3), 60)
    tryCatch({
      message("started")
      tavo::compare(counts, nboot = 100000, threads = 1)
      "finished"
    }, interrupt = function(e) "interrupted")
  })
  while (!grepl("started", session$read_error())) session$poll_io(1000)
  Sys.sleep(1)  # well into the call
  session$interrupt()
  session$wait(120000)
  expect_identical(session$get_result(), "interrupted")
})

# Ctrl+C, as R delivers it (SIGINT), to a session in the middle of a long
# call: the call must end as an R interrupt, not run on to its end.
test_that("an interrupt stops accumulate between runs and diversity between samples", {
  skip_on_os("windows")
  skip_if_not_installed("callr")
  jobs <- list(
    accumulate = function(counts) {
      tavo::accumulate(counts[1:40, ], runs = 5000, shuffle_individuals = "iid", threads = 1)
    },
    per_sample = function(counts) {
      tavo::diversity(rbind(counts, counts, counts), per_sample = TRUE, threads = 1)
    })
  for (name in names(jobs)) {
    session <- callr::r_bg(function(job) {
      counts <- matrix(stats::rpois(1000 * 1000, 3), 1000)
      tryCatch({
        message("started")
        job(counts)
        "finished"
      }, interrupt = function(e) "interrupted")
    }, list(job = jobs[[name]]))
    while (!grepl("started", session$read_error())) session$poll_io(1000)
    Sys.sleep(1)  # well into the call
    session$interrupt()
    session$wait(120000)
    expect_identical(session$get_result(), "interrupted", label = name)
  }
})

data(dune, package = "vegan")

test_that("every picture draws bands, solid and dashed parts and the observed point", {
  pooled <- diversity(dune, nboot = 10)
  several <- diversity(dune[1:3, ], q = c(0, 2), per_sample = TRUE, nboot = 10)
  for (d in list(pooled, several)) {
    for (type in c("size", "coverage", "completeness")) {
      built <- ggplot2::ggplot_build(autoplot(d, type = type))
      layers <- vapply(built$plot$layers, function(l) class(l$geom)[1], "")
      expect_setequal(layers, c("GeomLine", "GeomPoint", "GeomRibbon"))
      lines <- built$data[[which(layers == "GeomLine")]]
      expect_setequal(unique(lines$linetype), c("solid", "dashed"))
      points <- built$data[[which(layers == "GeomPoint")]]
      # one point per curve: a colour each, in every panel
      expect_identical(nrow(unique(points[c("colour", "PANEL")])), nrow(points))
    }
  }
})

test_that("the survey's point stands where the curve says it was observed", {
  d <- diversity(dune, q = 0, nboot = 0)
  built <- ggplot2::ggplot_build(autoplot(d))
  layers <- vapply(built$plot$layers, function(l) class(l$geom)[1], "")
  expect_false("GeomRibbon" %in% layers)
  point <- built$data[[which(layers == "GeomPoint")]]
  expect_identical(c(point$x, point$y), c(sum(dune) + 0, ncol(dune) + 0))
})

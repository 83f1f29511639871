print.tavo_diversity <- function(x, ...) {
  cat(attr(x, "report"))
  invisible(x)
}

plot.tavo_diversity <- function(x, type = c("size", "coverage", "completeness"), ...) {
  print(autoplot(x, type = type, ...))
  invisible(x)
}

# The pictures of tavo-cli diversity --plot-kind: one colour per order, or
# per assemblage (then a panel per order); rarefied parts solid, extrapolated
# parts dashed, the survey itself a point, and the interval a band.
autoplot.tavo_diversity <- function(object, type = c("size", "coverage", "completeness"),
                                    ...) {
  type <- match.arg(type)
  curves <- object$curves
  several <- "assemblage" %in% names(curves)
  curves$group <- if (several) curves$assemblage else paste0("q = ", curves$order)
  curves$panel <- paste0("q = ", curves$order)
  if (type == "completeness") {
    curves <- curves[curves$order == curves$order[1L], ]
    curves$y <- curves$coverage
    curves$ymin <- curves$coverage_lower
    curves$ymax <- curves$coverage_upper
  } else {
    curves$y <- curves$estimate
    curves$ymin <- curves$lower
    curves$ymax <- curves$upper
  }
  curves$x <- if (type == "coverage") curves$coverage else curves$m
  parts <- curve_parts(curves)
  unit <- if (identical(attr(object, "datatype"), "incidence")) "sampling units" else "individuals"
  labels <- switch(type,
                   size = c(paste("Number of", unit), "Diversity"),
                   coverage = c("Sample coverage", "Diversity"),
                   completeness = c(paste("Number of", unit), "Sample coverage"))
  picture <- ggplot2::ggplot(parts, ggplot2::aes(x = .data$x, y = .data$y, colour = .data$group,
                                                 fill = .data$group)) +
    ggplot2::geom_line(ggplot2::aes(linetype = .data$part, group = interaction(.data$group,
                                                                               .data$part))) +
    ggplot2::geom_point(data = curves[curves$method == "observed", ], size = 2.5) +
    ggplot2::scale_linetype_manual(values = c(rarefaction = "solid", extrapolation = "dashed"),
                                   name = NULL) +
    ggplot2::labs(x = labels[1L], y = labels[2L], colour = NULL, fill = NULL) +
    ggplot2::theme_bw()
  if (!all(is.na(parts$ymin)))
    picture <- picture + ggplot2::geom_ribbon(
      ggplot2::aes(ymin = .data$ymin, ymax = .data$ymax,
                   group = interaction(.data$group, .data$part)),
      alpha = 0.2, colour = NA)
  if (several && type != "completeness" && length(unique(curves$order)) > 1L)
    picture <- picture + ggplot2::facet_wrap(~panel, scales = "free_y")
  picture
}

# Each curve split where the survey stands: the observed point closes the
# rarefied part and opens the extrapolated one, so the two lines meet.
curve_parts <- function(curves) {
  rarefied <- curves[curves$method != "extrapolation", ]
  rarefied$part <- rep("rarefaction", nrow(rarefied))
  extrapolated <- curves[curves$method != "rarefaction", ]
  extrapolated$part <- rep("extrapolation", nrow(extrapolated))
  rbind(rarefied, extrapolated)
}

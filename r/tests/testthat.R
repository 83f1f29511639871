library(testthat)
library(tavo)

test_check("tavo")

// A front end's object as it must not be: it calls tavo::Erf, an internal
// function that no public header declares.
#include "random/normal_distribution.h"

double ProbeCallsAnInternalFunction(double x) { return tavo::Erf(x); }

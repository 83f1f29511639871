#pragma once
// The program icon, drawn rather than shipped as an image file: a rising,
// levelling species-accumulation curve over a dark plot.

#include <QIcon>

namespace tavo {

QIcon ProgramIcon();

}  // namespace tavo

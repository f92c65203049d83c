#pragma once

namespace tallyvane {

// The whole program: single instance, splash, main window, message loop.
int runApplication(int argc, char **argv);

} // namespace tallyvane

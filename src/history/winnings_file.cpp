#include "history/winnings_file.h"

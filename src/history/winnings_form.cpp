#include "history/winnings_form.h"

#include "history/drawing_search.h"

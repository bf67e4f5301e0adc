#include "callformat/map_param_type.h"

#include "callformat/pattern_ages.h"

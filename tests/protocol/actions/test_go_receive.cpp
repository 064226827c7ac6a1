#include "ActionTestSupport.h"
#include "GoActionMocks.h"

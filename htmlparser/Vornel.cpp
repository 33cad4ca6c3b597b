#include "htmlparser/Vornel.h"

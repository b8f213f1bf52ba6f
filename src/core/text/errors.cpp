// Anchors the error types' vtables in the core library.
#include "core/text/errors.h"

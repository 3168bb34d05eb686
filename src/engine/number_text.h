#pragma once

// Number texts live in the leaf library src/core.
#include "core/number_text.h"

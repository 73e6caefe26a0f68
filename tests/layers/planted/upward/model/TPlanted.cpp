#include "ui/common/uWidgets.h"

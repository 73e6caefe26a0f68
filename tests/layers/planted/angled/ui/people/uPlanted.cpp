#include <data/dmData.h>

#include "model/TProduct.h"

#include "calc/ScanCalculation.h"

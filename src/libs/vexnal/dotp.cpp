// Dot products DOTP and DDOTP.
#include "vexnal/vecpac.h"

float DOTP(const float* R1, const float* R2) { return R1[0] * R2[0] + R1[1] * R2[1] + R1[2] * R2[2]; }

double DDOTP(const double* R1, const double* R2) { return R1[0] * R2[0] + R1[1] * R2[1] + R1[2] * R2[2]; }

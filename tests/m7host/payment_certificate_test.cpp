// Payment certificates and vouchers end to end (being written).
#include <gtest/gtest.h>

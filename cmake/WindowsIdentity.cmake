# What the Windows program and its installer call themselves: the name a user
# knows it by, its publisher and copyright (LICENSE's own line), its version
# in Windows' four numbers.
set(VIZITKA_PRODUCT_NAME "Моя визитка")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE VIZITKA_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\([cC]\\) [0-9, -]+ " "" VIZITKA_PUBLISHER "${VIZITKA_COPYRIGHT}")
set(VIZITKA_VERSION_DOTS "${PROJECT_VERSION}.0")
string(REPLACE "." "," VIZITKA_VERSION_NUMBERS "${VIZITKA_VERSION_DOTS}")

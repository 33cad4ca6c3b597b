#include "sites/Keywords.h"

void RestoreKeywords() {}
void SaveKeywords() {}

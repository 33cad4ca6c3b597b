/*
 * Hands out one engine object, made on first call and kept afterwards.
 */
#include "app/SearchEngines.h"

#include "google/GoogleEngine.h"

TSearchEngine& SearchEngine() {
  static TGoogle Google;
  return Google;
}

/* What the ceiling loops share: the clock, reading the record, and filling its placeholders. */
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static inline double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static inline char* ReadFile(const char* path, long* size) {
  FILE* file = fopen(path, "rb");
  if (!file) return NULL;
  fseek(file, 0, SEEK_END);
  *size = ftell(file);
  rewind(file);
  char* text = malloc(*size + 1);
  if (fread(text, 1, *size, file) != (size_t)*size) return NULL;
  text[*size] = 0;
  fclose(file);
  return text;
}

/* The record with __DEVICE__ and __COUNTER__ replaced; out must hold size + 64 bytes. */
static inline int Fill(char* out, const char* record, const char* device, long counter) {
  char number[16];
  snprintf(number, sizeof number, "%010ld", counter);
  int length = 0;
  for (const char* at = record; *at;) {
    if (strncmp(at, "__DEVICE__", 10) == 0) {
      length += sprintf(out + length, "%s", device);
      at += 10;
    } else if (strncmp(at, "__COUNTER__", 11) == 0) {
      length += sprintf(out + length, "%s", number);
      at += 11;
    } else {
      out[length++] = *at++;
    }
  }
  out[length] = 0;
  return length;
}

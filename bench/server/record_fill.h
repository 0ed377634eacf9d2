/* What the ceiling loops share: the clock, reading the record, filling its placeholders, and each device's
 * record in the forms a loop stores. */
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <zstd.h>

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
  char number[24];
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

/* One device's record, as the client sends it and as the server stores it (its zstd frame, level 1). */
struct DeviceRecord {
  char Device[32];
  char* Text;
  int TextSize;
  char* Frame;
  int FrameSize;
};

/* Every device's record, filled and packed before the loop: the loop measures the database alone. */
static inline struct DeviceRecord* MakeRecords(const char* record, long size, int devices) {
  struct DeviceRecord* made = calloc(devices, sizeof *made);
  for (int i = 0; i < devices; ++i) {
    snprintf(made[i].Device, sizeof made[i].Device, "bench-device-%04d", i);
    made[i].Text = malloc(size + 64);
    made[i].TextSize = Fill(made[i].Text, record, made[i].Device, i + 1);
    const size_t room = ZSTD_compressBound(made[i].TextSize);
    made[i].Frame = malloc(room);
    const size_t packed = ZSTD_compress(made[i].Frame, room, made[i].Text, made[i].TextSize, 1);
    if (ZSTD_isError(packed)) return NULL;
    made[i].FrameSize = (int)packed;
  }
  return made;
}

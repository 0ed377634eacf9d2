/* Holds idle keep-alive connections open against the server during a load phase. Opens COUNT connections
 * to 127.0.0.1:PORT, sends each one GET /healthz and reads its answer, prints "idle: COUNT open", then
 * waits until its standard input closes (or SECONDS pass, so it never outlives the benchmark) and prints
 * how many the server kept open. Usage: idle_connections PORT COUNT SECONDS */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: idle_connections PORT COUNT SECONDS\n");
    return 2;
  }
  const int port = atoi(argv[1]);
  const int count = atoi(argv[2]);
  const int seconds = atoi(argv[3]);
  struct rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);

  int* sockets = calloc(count, sizeof(int));
  struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons(port)};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const char request[] = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  for (int i = 0; i < count; ++i) {
    sockets[i] = socket(AF_INET, SOCK_STREAM, 0);
    if (sockets[i] < 0 || connect(sockets[i], (struct sockaddr*)&address, sizeof address) != 0 ||
        write(sockets[i], request, sizeof request - 1) != (ssize_t)(sizeof request - 1)) {
      fprintf(stderr, "idle_connections: connection %d failed\n", i);
      return 1;
    }
  }
  char buffer[4096];
  for (int i = 0; i < count; ++i) {
    if (read(sockets[i], buffer, sizeof buffer) <= 0 || strncmp(buffer, "HTTP/1.1 200", 12) != 0) {
      fprintf(stderr, "idle_connections: connection %d got no 200\n", i);
      return 1;
    }
  }
  printf("idle: %d open\n", count);
  fflush(stdout);

  struct pollfd input = {.fd = 0, .events = POLLIN};
  for (int waited = 0; waited < seconds * 10; ++waited) {
    if (poll(&input, 1, 100) > 0) break;  /* stdin closed or written: the phase is over */
  }
  int open = 0;
  for (int i = 0; i < count; ++i) {
    struct pollfd one = {.fd = sockets[i], .events = POLLIN};
    /* A connection the server closed is readable with nothing to read. */
    if (poll(&one, 1, 0) == 0 || recv(sockets[i], buffer, 1, MSG_PEEK | MSG_DONTWAIT) > 0) ++open;
    close(sockets[i]);
  }
  printf("idle: %d still open\n", open);
  return open == count ? 0 : 1;
}

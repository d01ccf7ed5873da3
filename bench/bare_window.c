/* The floor of the start-up benchmark: a bare SDL2 program that opens a window of the given
 * size with the framebuffer hint the desktop program uses, shows one frame through the
 * window surface, notes the time of that frame as the desktop program does (in the file
 * named by ZEMBRA_FIRST_FRAME_FILE) and waits until it is told to quit.
 * Usage: bare_window WIDTH HEIGHT */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note_first_frame(void) {
  const char* path = getenv("ZEMBRA_FIRST_FRAME_FILE");
  struct timespec now;
  FILE* f;
  if (!path) return;
  clock_gettime(CLOCK_REALTIME, &now);
  if ((f = fopen(path, "w"))) {
    fprintf(f, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    fclose(f);
  }
}

int main(int argc, char** argv) {
  int w = argc > 2 ? atoi(argv[1]) : 640, h = argc > 2 ? atoi(argv[2]) : 480;
  SDL_Window* window;
  SDL_Surface* surface;
  SDL_Event e;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
  if (!window || !(surface = SDL_GetWindowSurface(window))) return 1;
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 192, 192, 192));
  SDL_UpdateWindowSurface(window);
  note_first_frame();
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

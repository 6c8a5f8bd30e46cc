/* A scripted gamepad for the library's real joystick driver, preloaded into the game by the
 * real-window tests. The library opens the device named by its configuration ([joystick]
 * device0=...), here a FIFO whose name ends in ".evdev" that the test writes input events into,
 * and asks it what it is with evdev ioctls, which a FIFO cannot answer: this answers them for
 * such a FIFO as a pad with one stick (X and Y on 0..255, so centred at 128), a d-pad reported
 * as a hat (-1..1) and two gamepad buttons. Every other ioctl goes to the C library. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <linux/input.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int isScriptedPad(int fd) {
    char link[64], path[512];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 6)
        return 0;
    path[length] = '\0';
    return strcmp(path + length - 6, ".evdev") == 0;
}

static void setBit(unsigned char* bits, size_t size, int bit) {
    if ((size_t)bit / 8 < size)
        bits[bit / 8] |= (unsigned char)(1u << (bit % 8));
}

/* The answer the pad gives to one evdev request. */
static int answer(unsigned long request, void* argument) {
    const unsigned type = _IOC_TYPE(request), number = _IOC_NR(request);
    const size_t size = _IOC_SIZE(request);
    if (type != 'E')
        return -1;
    if (number == _IOC_NR(EVIOCGNAME(0))) {
        snprintf(argument, size, "Scripted pad");
        return (int)strlen(argument) + 1;
    }
    if (number >= 0x20 && number < 0x20 + EV_MAX) {
        unsigned char* bits = argument;
        memset(bits, 0, size);
        switch (number - 0x20) {
        case 0:
            setBit(bits, size, EV_KEY);
            setBit(bits, size, EV_ABS);
            break;
        case EV_KEY:
            setBit(bits, size, BTN_SOUTH);
            setBit(bits, size, BTN_EAST);
            break;
        case EV_ABS:
            setBit(bits, size, ABS_X);
            setBit(bits, size, ABS_Y);
            setBit(bits, size, ABS_HAT0X);
            setBit(bits, size, ABS_HAT0Y);
            break;
        }
        return (int)size;
    }
    if (number >= 0x40 && number < 0x40 + ABS_CNT) {
        struct input_absinfo* info = argument;
        memset(info, 0, sizeof *info);
        const int axis = (int)number - 0x40;
        const int hat = axis == ABS_HAT0X || axis == ABS_HAT0Y;
        info->minimum = hat ? -1 : 0;
        info->maximum = hat ? 1 : 255;
        info->value = hat ? 0 : 128;
        return 0;
    }
    return -1;
}

int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (isScriptedPad(fd))
        return answer(request, argument);
    static int (*real)(int, unsigned long, ...);
    if (!real) {
        void* symbol = dlsym(RTLD_NEXT, "ioctl");
        memcpy(&real, &symbol, sizeof real);
    }
    return real(fd, request, argument);
}

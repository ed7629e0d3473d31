# Sourced by the desktop tests: a logo of one colour, written by hand.
#   solid_logo <file> <blue> <green> <red> <c>
# Palette entry 0 (its blue, green and red as two hex digits each) on every
# pixel; c, the first rotated entry as two hex digits: 00 gives one frame, 01
# twenty frames of that colour.
solid_logo() {
  {
    printf 'BM\x36\xf8\x01\x00\x00\x00\x00\x00\x36\x04\x00\x00'
    printf '\x28\x00\x00\x00\x40\x01\x00\x00\x90\x01\x00\x00\x01\x00\x08\x00\x00\x00\x00\x00\x00\xf4\x01\x00'
    head -c 12 /dev/zero
    printf "\\x$5\\x00\\x00\\x00\\x$2\\x$3\\x$4\\x00"
    head -c $((1020 + 128000)) /dev/zero
  } >"$1"
}

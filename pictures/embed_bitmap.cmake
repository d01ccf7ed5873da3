# Writes the bytes of the file BMP to OUT as a comma-separated list for an array
# initialiser, sixteen a line. Run with -DBMP= -DOUT=.
file(READ ${BMP} hex HEX)
string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "${bytes}\n")

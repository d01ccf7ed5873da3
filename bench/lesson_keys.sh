# Sourced by the keystroke benchmarks: the keys of lesson 1 typed without a wrong one. The
# first line, the space that ends it, and the rest of the lesson but its last key (which ends
# the lesson and opens the summary).
line='asdf jkl; asdf jkl; fdsa ;lkj fdsa ;lkj asdf jkl;'
line_end=' '
rest='aa ss dd ff jj kk ll ;; aa ss dd ff jj kk ll ;; as df jk l; sa fd kj ;l as df jk l; sa fd kj ;l a as ad add all ask dad sad lad fad lass fall a lad; a sad lad; ask dad; dad asks; a lass asks; all lads fall; add a flask; alfalfa salads; alas; a sad dad; dad adds salads; a lass falls; all ask;'

#!/bin/sh
# Starts Kelvane with the arguments as they are: the program itself reads its whole command line
# (--dossier among the rest), chooses, creates and seeds its working folder, and stays in the
# folder the command was typed in, from which it takes a relative --exporter-scores file.
# The build tree starts it with KELVANE_PROGRAMME (the program) set; an installed launcher has
# the program's path built in.
exec "${KELVANE_PROGRAMME:-@KELVANE_PROGRAMME@}" "$@"

#!/usr/bin/env bash
# The bash completion of logikon-cli, loaded as bash-completion loads it and
# asked as bash asks it: the words so far, the cursor in the last one.
# Usage: completion_test.sh BASH_COMPLETION COMPLETION_FILE
set -uo pipefail
source "$1" || exit 1
source "$2" || exit 1

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
touch task.KYKA A.KYK b.kyk C.Kyk notes.txt picture.png Picture.PNG drawing.svg page.Pdf table.csv
mkdir sub

failures=0
# expect "WORDS" "EXPECTED, sorted and space-separated"
expect() {
    local line=$1 want=$2
    read -r -a COMP_WORDS <<< "$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _logikon_cli logikon-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$want" ]]; then
        echo "'$line': got '$got', want '$want'"
        failures=$((failures + 1))
    fi
}

expect "logikon-cli " "--help --version assignment build describe exercise grade render report simplify solve table"
expect "logikon-cli so" "solve"
expect "logikon-cli s" "simplify solve"
expect "logikon-cli --v" "--version"
expect "logikon-cli solve -" "-- --help --outputs-only"
expect "logikon-cli table --" "-- --csv --help --latex"
expect "logikon-cli render --" "-- --help --size --values"
expect "logikon-cli render --size " "1536x648"
expect "logikon-cli grade --" "-- --allow-sparse --assignment --by-student --csv --excel --expect --gates --help --json --minimal --recursive --reference --table"
expect "logikon-cli grade --reference " "A.KYK C.Kyk b.kyk sub"
expect "logikon-cli grade --gates NA" "NAND"
expect "logikon-cli grade --expect OUT1=X " "A.KYK C.Kyk b.kyk sub"
# Circuit files in any case, and folders to go into.
expect "logikon-cli solve " "A.KYK C.Kyk b.kyk sub"
expect "logikon-cli table --csv " "A.KYK C.Kyk b.kyk sub"
expect "logikon-cli solve -- " "A.KYK C.Kyk b.kyk sub"
expect "logikon-cli report --" "-- --assignment --exercise --help --keep --no-answers"
expect "logikon-cli report --no-answers --keep " "canonical expressions table"
expect "logikon-cli report A.KYK " "page.Pdf sub"
# render's second file is the picture.
expect "logikon-cli render A.KYK " "Picture.PNG drawing.svg page.Pdf picture.png sub"
expect "logikon-cli render --size 10x10 A.KYK " "Picture.PNG drawing.svg page.Pdf picture.png sub"
expect "logikon-cli render --size 10x10 " "A.KYK C.Kyk b.kyk sub"
# grade: the values of its options, then any number of files and folders.
expect "logikon-cli grade --ref" "--reference"
expect "logikon-cli grade --reference " "A.KYK C.Kyk b.kyk sub"
expect "logikon-cli grade --table " "sub table.csv"
expect "logikon-cli grade --assignment " "sub task.KYKA"
expect "logikon-cli assignment " "new show"
expect "logikon-cli assignment show " "sub task.KYKA"
expect "logikon-cli assignment new --check " "none row verdict"
expect "logikon-cli grade --gates NAND,N" "NAND,NAND NAND,NOR NAND,NOT"
expect "logikon-cli grade --expect " ""
expect "logikon-cli grade --reference A.KYK --csv b.kyk " "A.KYK C.Kyk b.kyk sub"
expect "logikon-cli simplify --m" "--minterms"
# The values of simplify's options are no files; after them a circuit file may follow.
expect "logikon-cli simplify --vars " ""
expect "logikon-cli simplify --steps " "A.KYK C.Kyk b.kyk sub"
# build: its gate sets and forms.
expect "logikon-cli build --gates " "and-or-not any nand nor"
expect "logikon-cli build --form " "pos sop"

# exercise: its variable counts, and no files.
expect "logikon-cli exercise --" "-- --count --dontcares --help --seed --unique --vars"
expect "logikon-cli exercise --vars " "3 4"
expect "logikon-cli exercise --vars 4 --seed " ""
expect "logikon-cli exercise --vars 4 " ""
expect "logikon-cli nosuch " ""

if ((failures)); then
    echo "$failures completion(s) wrong"
    exit 1
fi
echo "completion of logikon-cli is right"

# Asks a real interactive zsh what it completes: zsh -f zsh_complete.zsh COMPLETION LINE
# loads COMPLETION as _elf2bas, types LINE and a tab, and prints each match on a line of its
# own after "MATCH:". compadd, through which every completion function adds its matches, is
# wrapped to print them.
zmodload zsh/zpty || exit 2
local completion=$1 line=$2 folder=$(mktemp -d)
cp -- "$completion" "$folder/_elf2bas" || exit 2
zpty shell zsh -f -i
zpty -w shell "PROMPT=''; fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell 'compadd() { local -a found; builtin compadd -O found "$@"; (( $#found )) && print -rl -- "${(U):-match}:"${^found}; builtin compadd "$@" }'
zpty -w shell 'zstyle ":completion:*" menu no; zstyle ":completion:*" list-prompt ""; LISTMAX=100000'
# Marks are typed as expansions, so that the echo of the typing is not the mark. The line is
# typed once the shell is ready for it: zsh drops what was typed ahead of its first prompt.
local output piece
zpty -w shell "print -- \${(U):-shell}-\${(U):-ready}"
while zpty -r shell piece; do
  [[ $piece == *SHELL-READY* ]] && break
done
zpty -w -n shell "$line"$'\t'
zpty -w shell $'\C-u'"print -- \${(U):-completion}-\${(U):-done}"
while zpty -r shell piece; do
  output+=$piece
  [[ $piece == *COMPLETION-DONE* ]] && break
done
zpty -d shell
rm -rf -- "$folder"
print -r -- "$output" | tr -d '\r' | grep -o 'MATCH:[^[:space:]]*' | sed 's/^MATCH://' | sort -u

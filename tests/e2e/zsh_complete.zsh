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
# typed only once the line editor has started on a prompt: a line editor that finds input
# already waiting leaves the terminal line-buffered, where the tab completes nothing and the
# terminal's own line kill (^U) erases what was typed. zle-line-init runs after the terminal
# is set up, so its mark says the tab will reach the completion.
zpty -w shell 'zle-line-init() { print -- "${(U):-line}-${(U):-ready}" }; zle -N zle-line-init'
local output piece ready=0 done=0
while zpty -r shell piece; do
  [[ $piece == *LINE-READY* ]] && ready=1 && break
done
(( ready )) || { print -u2 "zsh_complete: the shell ended before its line editor started"; exit 3 }
zpty -w -n shell "$line"$'\t'
zpty -w shell $'\C-u'"print -- \${(U):-completion}-\${(U):-done}"
while zpty -r shell piece; do
  output+=$piece
  [[ $piece == *COMPLETION-DONE* ]] && done=1 && break
done
zpty -d shell
rm -rf -- "$folder"
(( done )) || { print -u2 "zsh_complete: the shell ended before it completed the line"; exit 3 }
print -r -- "$output" | tr -d '\r' | grep -o 'MATCH:[^[:space:]]*' | sed 's/^MATCH://' | sort -u

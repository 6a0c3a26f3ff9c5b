// The editor's colours, as the desktop editor's C++ lexer draws them: a lexer,
// not a parser, so that every operator, keyword and name is coloured the same
// wherever it stands and however broken the program around it.
import { HighlightStyle, StreamLanguage, syntaxHighlighting } from '@codemirror/language';
import { tags as t } from '@lezer/highlight';

const keywords = new Set((
  'and and_eq asm auto bitand bitor bool break case catch char class compl const const_cast continue default ' +
  'delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline int long ' +
  'mutable namespace new not not_eq operator or or_eq private protected public register reinterpret_cast return ' +
  'short signed sizeof static static_cast struct switch template this throw true try typedef typeid typename union ' +
  'unsigned using virtual void volatile wchar_t while xor xor_eq').split(' '));

const number = /^(?:0[xX][0-9a-fA-F]+|(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)[uUlLfF]*/;

function blockComment(stream, state) {
  state.inComment = !stream.match(/^.*?\*\//);
  if (state.inComment)
    stream.skipToEnd();
  return 'comment';
}

function quoted(stream, quote) {
  let escaped = false;
  for (let c = stream.next(); c !== undefined; c = stream.next()) {
    if (c === quote && !escaped)
      break;
    escaped = !escaped && c === '\\';
  }
  return 'string';
}

const cppLexer = StreamLanguage.define({
  name: 'tarvik-cpp',
  startState: () => ({ inComment: false }),
  token(stream, state) {
    if (state.inComment)
      return blockComment(stream, state);
    if (stream.eatSpace())
      return null;
    if (stream.sol() && stream.peek() === '#') {
      stream.skipToEnd();
      return 'meta';
    }
    if (stream.match('//')) {
      stream.skipToEnd();
      return 'comment';
    }
    if (stream.match('/*'))
      return blockComment(stream, state);
    const c = stream.peek();
    if (c === '"' || c === "'")
      return quoted(stream, stream.next());
    if (stream.match(number))
      return 'number';
    const word = stream.match(/^[A-Za-z_]\w*/);
    if (word)
      return keywords.has(word[0]) ? 'keyword' : 'variableName';
    stream.next();
    return /[-+*/%=<>!&|^~?:;,.()[\]{}]/.test(c) ? 'operator' : null;
  },
});

// The desktop editor's colours by role; their values, per theme, are in
// style.css.
const desktopColours = HighlightStyle.define([
  { tag: t.comment, color: 'var(--syntax-comment)' },
  { tag: t.meta, color: 'var(--syntax-meta)' },
  { tag: t.variableName, color: 'var(--syntax-name)' },
  { tag: [t.keyword, t.operator], color: 'var(--syntax-keyword)' },
  { tag: [t.number, t.string], color: 'var(--syntax-literal)' },
]);

export const desktopHighlighting = [cppLexer, syntaxHighlighting(desktopColours)];

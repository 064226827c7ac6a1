// Prints the main line of an SGF file as @sabaki/sgf reads it: the root node's
// properties and each later node's B or W value.
const path = require('path')
const fs = require('fs')
const sgf = require(path.join(process.env.ZQ_SOURCE_DIR, 'tools/node/node_modules/@sabaki/sgf'))

const text = fs.readFileSync(process.argv[2], 'utf8').replace(/^\uFEFF/, '')
const trees = sgf.parse(text)
if (trees.length !== 1) throw new Error(`expected one game tree, got ${trees.length}`)
let node = trees[0]
const root = node.data
const moves = []
while (node.children.length > 0) {
  node = node.children[0]
  if (node.data.B) moves.push(['B', node.data.B[0]])
  else if (node.data.W) moves.push(['W', node.data.W[0]])
  else moves.push(['-', ''])
}
process.stdout.write(JSON.stringify({root, moves}))

-- Neovim's own LSP client against `scenario-compiler lsp`, headless, set up
-- by the editor snippet that is installed for authors (editors/nvim): opens
-- the example route's train file, makes an edit and waits for the
-- diagnostic on the edited line, then hovers, completes and lists symbols.
-- Written for the client of Neovim 0.7 (vim.lsp.start_client), which later
-- versions keep. Prints a transcript; exits 0 when every check held.
local program = os.getenv('SC_PROGRAM')
local dir = os.getenv('SC_DIR')
package.path = os.getenv('SC_SOURCE_DIR') .. '/editors/nvim/?.lua;' .. package.path
local train = dir .. '/VALDORA_7301-.txt'
local timeout = 10000
local failures = 0

local function say(text) io.stdout:write(text .. '\n') end
local function check(ok, what)
  if not ok then
    failures = failures + 1
    say('FAIL: ' .. what)
  end
end
local function finish()
  say(failures == 0 and 'all checks passed' or (failures .. ' checks failed'))
  vim.cmd((failures == 0 and 'qall!' or 'cquit! 1'))
end

-- Counts the diagnostics the server publishes, file by file.
local published = {}
local default_publish = vim.lsp.handlers['textDocument/publishDiagnostics']
vim.lsp.handlers['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
  published[result.uri] = (published[result.uri] or 0) + 1
  return default_publish(err, result, ctx, config)
end

require('scenario').setup({ program = program })
vim.cmd('edit ' .. vim.fn.fnameescape(train))
local buf = vim.api.nvim_get_current_buf()
check(vim.bo.filetype == 'scenario_train', 'the train file has its file type')
local client_id = nil
check(vim.wait(timeout, function()
  client_id = next(vim.lsp.buf_get_clients(buf))
  return client_id ~= nil
end, 20), 'the snippet starts the server')
local uri = vim.uri_from_bufnr(buf)
check(vim.wait(timeout, function() return (published[uri] or 0) >= 1 end, 20),
      'diagnostics on open')
check(#vim.diagnostic.get(buf) == 0, 'the example route is clean')

-- A signal where a speed board stands, typed before [fine].
local lines = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
local fine = #lines - 1
for i, text in ipairs(lines) do
  if text:find('^%[fine%]') then fine = i - 1 end
end
vim.api.nvim_buf_set_lines(buf, fine, fine, false,
                           { 'segnale,  1000, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0' })
check(vim.wait(timeout, function()
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    if d.lnum == fine then return true end
  end
  return false
end, 20), 'a diagnostic on the edited line')
for _, d in ipairs(vim.diagnostic.get(buf)) do
  say(string.format('diagnostic %d:%d %s [%s] %s', d.lnum + 1, d.col + 1,
                    d.severity == vim.diagnostic.severity.ERROR and 'error' or 'warning',
                    tostring(d.code or (d.user_data and d.user_data.lsp and d.user_data.lsp.code)),
                    d.message))
end

local function request(method, params)
  local replies = vim.lsp.buf_request_sync(buf, method, params, timeout)
  local reply = replies and replies[client_id]
  check(reply ~= nil and reply.err == nil, method .. ' answered')
  return reply and reply.result
end
local function at(line, character)
  return { textDocument = { uri = uri }, position = { line = line, character = character } }
end

-- Hover on the edited signal's position.
local hover = request('textDocument/hover', at(fine, 11))
local hover_text = hover and hover.contents and (hover.contents.value or hover.contents) or ''
check(type(hover_text) == 'string' and hover_text:find('cell') ~= nil, 'hover tells the cell')
say('hover: ' .. tostring(hover_text):gsub('\n', ' | '))

-- Completion on an empty line of the signals' section.
vim.api.nvim_buf_set_lines(buf, fine, fine, false, { '' })
local completion = request('textDocument/completion', at(fine, 0))
local labels = {}
for _, item in ipairs((completion and (completion.items or completion)) or {}) do
  labels[#labels + 1] = item.label
end
check(vim.tbl_contains(labels, 'segnale'), 'completion offers segnale')
say('completion: ' .. table.concat(labels, ', '))

-- The outline.
local symbols = request('textDocument/documentSymbol', { textDocument = { uri = uri } }) or {}
local names = {}
for _, s in ipairs(symbols) do
  names[#names + 1] = s.name .. '(' .. #(s.children or {}) .. ')'
end
check(#symbols == 7, 'seven sections')
say('symbols: ' .. table.concat(names, ' '))

vim.lsp.stop_client(client_id)
finish()

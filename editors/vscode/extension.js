// Starts `scenario-compiler lsp` for line and train sources and connects it
// to the editor through the language client library.
'use strict';

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const program = vscode.workspace.getConfiguration('scenarioCompiler').get('path');
  const server = { command: program, args: ['lsp'] };
  client = new LanguageClient(
    'scenarioCompiler',
    'Scenario compiler',
    { run: server, debug: server },
    {
      documentSelector: [
        { scheme: 'file', language: 'scenario-line' },
        { scheme: 'file', language: 'scenario-train' },
      ],
    },
  );
  client.start();
  context.subscriptions.push({ dispose: () => client && client.stop() });
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };

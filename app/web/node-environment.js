// The terminal tool under node sees the environment of the node process (a
// program compiled for the web is given a made-up one), so that LEXORA_ASSETS
// and LEXORA_HOME work as they do for the native tool.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  for (const [name, value] of Object.entries(process.env)) ENV[name] = value;
});

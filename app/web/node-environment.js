// The terminal tool under node sees the environment of the node process (a
// program compiled for the web is given a made-up one), so that LEXORA_ASSETS
// and LEXORA_HOME work as they do for the native tool. Plain ES5: the
// compiler's optimiser reads this file.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.keys(process.env).forEach(function (name) {
    ENV[name] = process.env[name];
  });
});

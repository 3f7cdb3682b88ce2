// Starts the game in the page: URL parameters become command-line options, the game's output
// goes to the console, and a line on the page says what went wrong when something does.
(function () {
  const line = document.getElementById('line');
  const canvas = document.getElementById('canvas');
  function say(text) {
    line.textContent = text;
    line.hidden = text === '';
  }

  // WebGL 2 is the GLES 3.0 the renderer needs.
  if (!document.createElement('canvas').getContext('webgl2')) {
    say('Crowd Rig needs WebGL 2, which this browser does not offer.');
    console.log('crowdrig: no WebGL 2 in this browser');
    return;
  }

  // ?autoplay=1&seed=1&strategy=best becomes --autoplay 1 --seed 1 --strategy best; a name
  // without a value (?debug) is a flag. The game checks them as it checks its command line.
  function optionsFromUrl(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      args.push(value === '' ? '--' + name : '--' + name + '=' + value);
    }
    // The page always shows the game, the player program's runs included.
    if (args.some(a => a.startsWith('--autoplay')) && !args.some(a => a.startsWith('--headless'))) {
      args.push('--window');
    }
    return args;
  }

  // Browsers start sound only after a touch or a click. SDL resumes its own audio context on
  // input; this resumes any that is still suspended after the first one.
  function resumeAudio() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['touchend', 'mouseup', 'keydown']) {
    window.addEventListener(type, resumeAudio, { capture: true });
  }

  let exited = false;
  window.Module = {
    canvas: canvas,
    arguments: optionsFromUrl(location.search),
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (text.startsWith('crowdrig:')) say(text); // the game's own error lines
    },
    setStatus: function (text) { if (text) say(text); },
    onRuntimeInitialized: function () { say(''); },
    onExit: function (code) {
      if (exited) return;
      exited = true;
      // The page's test waits for this line; by then the save is in IndexedDB.
      Module.storeSynced().then(function () { console.log('crowdrig: exit ' + code); });
    },
    onAbort: function (what) { say('crowdrig: stopped: ' + what); },
  };
  canvas.addEventListener('webglcontextlost', function (event) {
    say('crowdrig: the browser took WebGL away; reload the page');
    event.preventDefault();
  });

  const script = document.createElement('script');
  script.src = 'crowdrig.js';
  document.body.appendChild(script);
})();

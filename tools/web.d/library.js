// What SDL's audio calls in the page without naming it as a dependency; the context it makes
// resumes at the first key, click or touch, as browsers allow sound only after a gesture.
mergeInto(LibraryManager.library, {
  railbury_web_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  railbury_web_needs: function () {},
});

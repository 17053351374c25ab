#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
// Not used by any program.
in vec4 vertex;
in vec4 color;
in float position;
uniform mat4 mvp;
out vec4 vColor;
out float vPosition;

void main()
{
    gl_Position = mvp * vertex;
    vColor = color;
    vPosition = position;
}
